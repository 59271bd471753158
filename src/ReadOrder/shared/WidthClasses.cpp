/*
 * Cuts the widths, which must come in ascending order, into classes of limited spread and picks
 * the heaviest, leaving the rest as others.
 */
#include "ReadOrder/shared/WidthClasses.h"

ColumnWidthSet WeighColumns(const ColumnList& columns) {
  ColumnWidthSet widths;
  for (const Ref<NupaLColumn>& column : columns)
    widths.Add(Width(column->Box()), column, column->CalcTextLineAreaSize());
  return widths;
}

WidthEntries HeaviestFirst(WidthEntries entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });
  return entries;
}

DominantWidthClass FindDominantWidthClass(const ColumnWidthSet& widths, int32_t maxSpread) {
  auto first = widths.end();
  auto last = widths.end();
  double heaviest = 0.0;
  for (auto entry = widths.begin(); entry != widths.end();) {
    const auto narrowest = entry;
    double weight = 0.0;
    // With a spread of 5, widths 100, 104 and 109 give the classes 100 to 104 and 109. The spread
    // must not be negative, or no entry would be taken and the outer loop would not advance.
    for (; entry != widths.end() && entry->width - narrowest->width <= maxSpread; ++entry) weight += entry->weight;
    if (weight < heaviest) continue;
    heaviest = weight;
    first = narrowest;
    last = entry;
  }

  WidthEntries others(widths.begin(), first);
  others.insert(others.end(), last, widths.end());
  return {HeaviestFirst(WidthEntries(first, last)), HeaviestFirst(std::move(others)), heaviest};
}
