// What a node takes from its surroundings, and the shared measures over nodes.
#pragma once

#include "Nupa/base/NupaNode.h"

constexpr bool IsDefiniteDirection(_LE_TEXTDIRECTION direction) {
  return direction != L_TD_NOSET && direction != L_TD_UNKNOWN;
}
// The first definite direction on the node or its ancestors; `L_TD_NOSET` when there is none.
_LE_TEXTDIRECTION EffectiveDirection(const NupaNode& node);

// The colour of the nearest ancestor that has one; `L_C_DefBackground` when none has.
uint32_t InheritedBackground(const NupaNode& node);
// The node's own colour, or else the inherited one.
uint32_t EffectiveBackground(const NupaNode& node);
// It has a colour that stands out: not the inherited one, and not white on nothing.
bool HasOwnBackground(const NupaNode& node);

constexpr bool IsDrawnLine(const _LS_LINEATTR& line) { return line.type > L_LINE_NONE; }

constexpr tagRECT PageRect(_LS_SIZE size) { return {0, 0, size.width, size.height}; }

// One rectangle: the union of the boxes of the nodes' layout shapes, void ones left out. Unset when none is left.
NupaShape ShapeFromNodeList(const NodeList& nodes);
