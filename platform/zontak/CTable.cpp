/*
 * Keeps the cells of a table and, for each, its index at the last TakeRenumbering. Several sorts
 * may therefore come before the letters are brought up to date.
 */
#include "zontak/CTable.h"

#include <algorithm>
#include <numeric>

CTable::CTable(std::vector<int32_t> hSplitters, std::vector<int32_t> vSplitters, std::vector<CELL_INFO> cells)
    : m_hSplitters(std::move(hSplitters)),
      m_vSplitters(std::move(vSplitters)),
      m_cells(std::move(cells)),
      m_formerIndexes(m_cells.size()) {
  std::iota(m_formerIndexes.begin(), m_formerIndexes.end(), 0);
}

const CELL_INFO* CTable::GetCellInfo(int index) const {
  return index >= 0 && index < GetCellNumber() ? &m_cells[index] : nullptr;
}

void CTable::SortRTL() {
  std::vector<size_t> order(m_cells.size());
  std::iota(order.begin(), order.end(), 0);
  // Cells count as one row only when their tops are equal; the negated right edge puts the
  // rightmost first.
  std::ranges::stable_sort(order, {}, [&](size_t i) { return std::pair(m_cells[i].rect.top, -m_cells[i].rect.right); });
  const CTable before = *this;
  for (size_t i = 0; i < order.size(); ++i) {
    m_cells[i] = before.m_cells[order[i]];
    m_formerIndexes[i] = before.m_formerIndexes[order[i]];
  }
}

std::vector<uint16_t> CTable::TakeRenumbering() {
  std::vector<uint16_t> renumbering(m_cells.size());
  // This inverts the list: if cell 0 was formerly cell 2, entry 2 becomes 0.
  for (size_t i = 0; i < m_cells.size(); ++i) renumbering[m_formerIndexes[i]] = static_cast<uint16_t>(i);
  std::iota(m_formerIndexes.begin(), m_formerIndexes.end(), 0);
  return renumbering;
}
