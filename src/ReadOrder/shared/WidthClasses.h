// Finds the column width that carries the most weight.
#pragma once

#include <vector>

#include "Nupa/layout/NupaLColumn.h"
#include "ReadOrder/shared/ColumnWidthSet.h"

using WidthEntries = std::vector<ColumnWidthSet::Entry>;

// Both lists come heaviest first.
struct DominantWidthClass {
  WidthEntries members;
  WidthEntries others;
  double weight = 0.0;  // of the members
};

// Each weighs the surface of its text lines.
ColumnWidthSet WeighColumns(const ColumnList& columns);
// Equal weights stay in the order of their widths.
WidthEntries HeaviestFirst(WidthEntries entries);
// A class takes the widths up to `maxSpread` above its narrowest. Of classes that weigh the same the wider wins.
DominantWidthClass FindDominantWidthClass(const ColumnWidthSet& widths, int32_t maxSpread);
