// What a node takes from its ancestors: the text direction and the colour that lies beneath it.
#pragma once

#include <cstdint>

#include "dorvu/Codes.h"

class NupaNode;

// The first definite direction, neither unset nor mixed, of the node or its ancestors; `L_TD_NOSET` when there is none.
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

// The node has a colour, and not the inherited one. White on a page without colour counts.
bool HasDistinctBackground(const NupaNode& node);
// The same, but white on a page without colour does not count: nobody sees it.
bool ShowsOwnBackground(const NupaNode& node);

// Neither decoration nor a distinct background: the node only groups its content.
bool IsTransparent(const NupaNode& node);
// It has a decoration or shows its own background. A white frame on a plain page is neither this nor transparent.
bool StandsOut(const NupaNode& node);
