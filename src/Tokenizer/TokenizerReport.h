/*
 * Defines the one reporter object that the including sources share.
 */
#pragma once

#include "Util/DFTrace.h"

inline constexpr DFReporter kTokenizerReport("DFormat/DFTokenizer");
