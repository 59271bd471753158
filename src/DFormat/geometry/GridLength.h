#pragma once

#include "DFormat/geometry/UnitGrid.h"

// Which of the grid lines in a range is wanted; the value is the number of quarters of the way down from the highest.
enum class GridPosition { Highest = 0, High = 1, Middle = 2, Low = 3, Lowest = 4 };

// Picks a line of the coarsest grid that has one between `low` and `high` twips, and returns that grid's unit. For an
// unknown unit, the grids of both are tried. Without such a line, `length` stays and the result is Unknown.
LengthUnit ChooseGridLength(LengthUnit unit, GridPosition position, double low, double high, double& length);
