#pragma once

#include "Util/NodeType.h"

// Sees to it that every paragraph has all its basic format fields, and no exact line spacing of 0 or less.
void CheckTheParas(NupaLArea& area);
