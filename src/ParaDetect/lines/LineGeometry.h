// Measures a text line: its boxes and baseline from its letters, and the room that its container leaves beside it.
#pragma once

#include "Nupa/logical/NupaLTextLine.h"

// How far the line's type reaches beyond its letters' boxes: the most among its runs, or else the default run's.
void CalcExpansions(NupaLTextLine& line, const NupaNodePtr& defaultRun);
// Widens a node's expansions by those of a part of it.
void TakeInExpansions(NupaNode& node, const NupaNode& part);
void ClearExpansions(NupaNode& node);

// Sets both shapes, the cell heights and the baseline.
void CalcLetterGeometry(NupaLTextLine& line, const NupaNodePtr& defaultRun);
// By the line's own direction, not by that of its runs.
void CalcBaseline(NupaLTextLine& line);

// The shape's box when it is plain, else its rectangle at that height; null when it has none there.
const tagRECT* RectAtHeight(const NupaShape& shape, int32_t y);
// From x to the shape's left or right edge at the height y, to the nearest quarter step and not below 0.
int32_t CalcEdgeRoom(int32_t x, bool fromLeft, int32_t y, int32_t step, const NupaShape& shape);

// Around the letters of the line's drop capital, of which it must have one.
tagRECT DropCapitalBox(const NupaLTextLine& line);

// Sets the room left and right of the line, and makes its tab stops relative to its container: so only once for a line.
// `dropCapital` starts zeroed and carries the box of a drop capital on to the lines beside it.
void RefreshLineExtent(NupaLTextLine& line, int32_t step, tagRECT& dropCapital);
void CalcRightVirtual(NupaLTextLine& line, int32_t step);
