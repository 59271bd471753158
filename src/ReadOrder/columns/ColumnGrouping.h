// Sorts the columns and objects of a multi-column into groups, each of which is to become one column. The groups form
// around seeds: the columns of the width that carries the most text.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "ReadOrder/shared/ColumnGroup.h"

// From left to right. An object that is wide enough to stand alone gets a column, and a column that fits no group is
// dissolved. `shapes` holds the multi-column's children and follows that.
std::list<ColumnGroup> GroupColumns(NupaLMultiColumn& multiColumn, NupaNodeShapeObject& shapes);
