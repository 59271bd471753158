/*
 * Finds a multiple of a grid step between two bounds. The first grid entry with such a multiple
 * wins; if none has one, the length stays untouched and the unit is Unknown.
 */
#include "DFormat/geometry/GridLength.h"

#include <cmath>

namespace {

constexpr UnitGridEntry kMixedGrid[] = {kInchGrid[0], kMetricGrid[0], kInchGrid[1], kMetricGrid[1]};

std::span<const UnitGridEntry> GridOf(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch:
      return kInchGrid;
    case LengthUnit::Metric:
      return kMetricGrid;
    case LengthUnit::Unknown:
      return kMixedGrid;
  }
  return {};
}

}  // namespace

LengthUnit ChooseGridLength(LengthUnit unit, GridPosition position, double low, double high, double& length) {
  const double lowShare = static_cast<int>(position) / 4.0;
  for (const UnitGridEntry& grid : GridOf(unit)) {
    const double lowest = std::ceil(low / grid.step);
    const double highest = std::floor(high / grid.step);
    if (lowest > highest) continue;
    // With step 0.5, bounds 1.1 and 2.9 and position 1, the multiples run from 3 to 5, and
    // floor(0.75 + 3.75) = 4 gives 2.0.
    length = grid.step * std::floor(lowShare * lowest + (1 - lowShare) * highest);
    return grid.unit;
  }
  return LengthUnit::Unknown;
}
