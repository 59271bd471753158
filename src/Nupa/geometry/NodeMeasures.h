// What a node takes from its surroundings, and the shared measures over nodes.
#pragma once

#include "Nupa/base/NupaNode.h"

constexpr bool IsDefiniteDirection(_LE_TEXTDIRECTION direction) {
  return direction != L_TD_NOSET && direction != L_TD_UNKNOWN;
}
// The first definite direction on the node or its ancestors; `L_TD_NOSET` when there is none.
_LE_TEXTDIRECTION EffectiveDirection(const NupaNode& node);
// One direction for two: an unset one gives way, and two that differ make a mix (`L_TD_UNKNOWN`).
constexpr _LE_TEXTDIRECTION MergedDirection(_LE_TEXTDIRECTION a, _LE_TEXTDIRECTION b) {
  if (a == L_TD_NOSET) return b;
  return b == L_TD_NOSET || b == a ? a : L_TD_UNKNOWN;
}
// Vertical text that has not been turned: its lines follow each other from right to left.
bool FlowsRightToLeft(const NupaNode& node);

// The colour of the nearest ancestor that has one; `L_C_DefBackground` when none has.
uint32_t InheritedBackground(const NupaNode& node);
// The node's own colour, or else the inherited one.
uint32_t EffectiveBackground(const NupaNode& node);
// It has a colour that stands out: not the inherited one, and not white on nothing.
bool HasOwnBackground(const NupaNode& node);
// It has a colour, and not the inherited one. Here white on nothing counts.
bool HasDistinctBackground(const NupaNode& node);
// It has a decoration or its own background.
bool StandsOut(const NupaNode& node);
// Neither decoration nor a distinct background: it only groups its content. A white frame on a plain page is not
// transparent, though it does not stand out either.
bool IsTransparent(const NupaNode& node);

constexpr bool IsDrawnLine(const _LS_LINEATTR& line) { return line.type > L_LINE_NONE; }

constexpr tagRECT PageRect(_LS_SIZE size) { return {0, 0, size.width, size.height}; }

// One rectangle: the union of the boxes of the nodes' layout shapes, void ones left out. Unset when none is left.
NupaShape ShapeFromNodeList(const NodeList& nodes);
// Around the boxes of the nodes' main shapes; zeroed when there are none.
tagRECT UnionOfBoxes(const NodeList& nodes);
