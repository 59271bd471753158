#pragma once

#include "Nupa/base/Ref.h"

// Finds the prevailing font size of every paragraph.
void CalcMostFontSizes(const NodeList& areas);
// Lets the items of a numbered list count on from its first one, and evens out their indents.
void DoPolishNumbering(const NodeList& nodes);
