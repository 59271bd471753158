#pragma once

#include "Util/NodeType.h"

// Takes the letters that stand for nothing (NUL) or for an embedded object out of the page, and moves the letter ranges
// of the whole tree along. A range that is empty or unset stays as it is.
void RemoveEmptyLetters(NupaPageHeader& header);
