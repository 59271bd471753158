// How a second shape lies against a first one.
#pragma once

#include "Nupa/geometry/NupaShape.h"

struct ShapeRelation {
  bool sharesAxis = false;  // the boxes overlap on at least one axis; without that, nothing else is set
  bool boxInside = false;
  bool meets = false;   // two of their rectangles overlap
  bool inside = false;  // within the box of a first shape that is one rectangle, or else covered by its rectangles

  bool operator==(const ShapeRelation&) const = default;
};

ShapeRelation GetShapeRelation(const NupaShape& first, const NupaShape& second);
