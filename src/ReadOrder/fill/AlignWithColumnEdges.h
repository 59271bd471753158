// Puts the sides of each column's content on the column's edges, outwards or inwards, where nothing is in between, and
// straightens stepped outlines.
#pragma once

#include "ReadOrder/fill/FrameFilling.h"

void AlignWithColumnEdges(FrameFilling& filling);
