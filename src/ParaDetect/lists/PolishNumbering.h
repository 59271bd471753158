#pragma once

#include "Nupa/base/Ref.h"

// Finds the prevailing font size of every paragraph.
void CalcMostFontSizes(const NodeList& areas);
void DoPolishNumbering(const NodeList& nodes);
