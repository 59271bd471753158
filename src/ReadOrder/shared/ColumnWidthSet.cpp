/*
 * Keeps the entries sorted as they are added: `upper_bound` finds the first wider entry, so a new
 * one lands behind its equals.
 */
#include "ReadOrder/shared/ColumnWidthSet.h"

#include <algorithm>

void ColumnWidthSet::Add(int32_t width, NupaNodePtr node, double weight) {
  m_entries.insert(std::ranges::upper_bound(m_entries, width, {}, &Entry::width), {width, weight, std::move(node)});
}

ColumnWidthSet::Position ColumnWidthSet::Erase(Position entry) {
  return entry == end() ? entry : m_entries.erase(entry);
}
