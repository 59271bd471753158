// The marks that the debug drawings of paragraphs, lines and list markers share. Each uses the window's present pen and
// text colour.
#pragma once

#include <initializer_list>
#include <span>

#include "Nupa/diag/NodeDraw.h"

void SetInk(MANWIN& window, MW_COLOR color);
void DrawPath(MANWIN& window, std::initializer_list<tagPOINT> points);
// Over the height of the box.
void DrawUpright(MANWIN& window, int32_t x, const tagRECT& box);
// How far something beside the box pushes its text in, as a crossed box on that side.
void DrawPushedRoom(MANWIN& window, const tagRECT& box, int32_t fromLeft, int32_t fromRight);
void DrawCrossedBox(MANWIN& window, const tagRECT& box);

// These measure from the edges of `area` and label below `box`.
void DrawRightDistance(MANWIN& window, const tagRECT& box, const tagRECT& area, int32_t distance);
void DrawTabStops(MANWIN& window, const tagRECT& box, const tagRECT& area, std::span<const _LS_TAB> tabs);

// The window for the node's type, among the rotated ones when the node is turned; null when there is none.
MANWIN* WindowFor(const NupaNode& node, NupaWinMan& windows, NupaWinMan* rotatedWindows);
