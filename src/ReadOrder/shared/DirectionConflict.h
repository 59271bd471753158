// Text of different directions must not share a column or a band.
#pragma once

#include "Nupa/geometry/NodeMeasures.h"

constexpr bool DirectionsConflict(_LE_TEXTDIRECTION a, _LE_TEXTDIRECTION b) {
  return a != L_TD_NOSET && b != L_TD_NOSET && a != b;
}

inline bool DirectionsConflict(const NupaNode& a, const NupaNode& b) {
  return DirectionsConflict(EffectiveDirection(a), EffectiveDirection(b));
}
