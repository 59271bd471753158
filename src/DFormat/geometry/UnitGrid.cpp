#include "DFormat/geometry/UnitGrid.h"

#include <cmath>

#include "Nupa/geometry/Units.h"

LengthUnit SnapToUnitGrid(double& twips, std::span<const UnitGridEntry> grid, SnapPrecision precision,
                          std::optional<double> lowerTwips, std::optional<double> upperTwips) {
  const double downShare = static_cast<int>(precision) / 4.0;
  const auto take = [&](double line) {
    if ((lowerTwips && line < *lowerTwips) || (upperTwips && line > *upperTwips)) return false;
    twips = line;
    return true;
  };

  for (const UnitGridEntry& entry : grid) {
    const double steps = twips / entry.step;
    const double below = std::floor(steps);
    const double fraction = steps - below;
    if (entry.tolerance * downShare >= fraction && take(entry.step * below)) return entry.unit;
    if (entry.tolerance * (1 - downShare) > 1 - fraction && take(entry.step * (below + 1))) return entry.unit;
  }
  return LengthUnit::Unknown;
}

LengthUnit RoundToUnitGrid(double& inches, LengthUnit unit, SnapPrecision precision, std::optional<double> lowerTwips,
                           std::optional<double> upperTwips) {
  using Grid = std::span<const UnitGridEntry>;
  double twips = inches * kTwipsPerInch;
  const LengthUnit found = SnapToUnitGrid(twips, unit == LengthUnit::Inch ? Grid(kInchGrid) : Grid(kMetricGrid),
                                          precision, lowerTwips, upperTwips);
  if (found != LengthUnit::Unknown) inches = twips / kTwipsPerInch;
  return found;
}

double DistanceWeight(WeightCurve curve, double distance, double limit, double weight) {
  if (distance >= limit) return 0;
  if (distance <= 0) return weight;
  switch (curve) {
    case WeightCurve::Linear:
      return (limit - distance) / limit * weight;
    case WeightCurve::Logarithmic:
      return std::log(1 + limit - distance) * weight / std::log(limit);
    case WeightCurve::Hyperbolic:
      return 2 * limit * weight / (distance + limit) - weight;
  }
  return 0;
}

double DeviationWeight(WeightCurve curve, double deviation, double reference, double weight) {
  const double limit = std::abs(reference);
  return DistanceWeight(curve, limit - std::abs(deviation), limit, weight);
}
