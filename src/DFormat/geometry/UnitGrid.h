// The grids on which people set margins (inches, quarter inches and points, or whole and half centimetres), and the
// weights with which layout estimates trade one deviation against another.
#pragma once

#include <optional>
#include <span>

enum class LengthUnit { Inch = 0, Metric = 1, Unknown = 2 };

struct UnitGridEntry {
  double step;       // twips
  double tolerance;  // as a fraction of the step
  LengthUnit unit;
};

// Coarse lines come first and are preferred.
inline constexpr UnitGridEntry kInchGrid[] = {
    {1440, 0.2, LengthUnit::Inch}, {360, 0.4, LengthUnit::Inch}, {20, 1.0, LengthUnit::Inch}};
inline constexpr UnitGridEntry kMetricGrid[] = {{566.928, 0.2, LengthUnit::Metric}, {283.464, 0.2, LengthUnit::Metric}};

// How the tolerance is shared out between the two directions; the value is the number of quarters that go downward.
enum class SnapPrecision { Up = 0, MostlyUp = 1, Nearest = 2, MostlyDown = 3, Down = 4 };

// Moves a length in twips to a grid line within the tolerance and the bounds, and returns that line's unit. Without
// such a line the length stays and the result is Unknown.
LengthUnit SnapToUnitGrid(double& twips, std::span<const UnitGridEntry> grid, SnapPrecision precision,
                          std::optional<double> lowerTwips = {}, std::optional<double> upperTwips = {});

// The same for a length in inches, on the grid of a unit. Unknown tries the metric grid.
LengthUnit RoundToUnitGrid(double& inches, LengthUnit unit, SnapPrecision precision,
                           std::optional<double> lowerTwips = {}, std::optional<double> upperTwips = {});

enum class WeightCurve { Linear = 0, Logarithmic = 1, Hyperbolic = 2 };

// Falls from `weight` at distance 0 to nothing at `limit`.
double DistanceWeight(WeightCurve curve, double distance, double limit, double weight);
// Rises from nothing at deviation 0 to `weight` at `reference`. Signs are ignored.
double DeviationWeight(WeightCurve curve, double deviation, double reference, double weight);
