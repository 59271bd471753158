#include "editing/zones/TableCells.h"

#include <map>

#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/table/GridLines.h"
#include "editing/AreaLetters.h"
#include "editing/CLineList.h"

namespace {

void TakeCommonestColor(NupaPCell& cell, const std::vector<Ref<NupaPCell>>& oldCells) {
  std::map<uint32_t, double> surfaces;  // by colour
  double uncovered = ShapeSurface(cell.m_shape);
  for (const Ref<NupaPCell>& oldCell : oldCells) {
    NupaShape overlap = cell.m_shape;
    if (oldCell->m_backgroundColor == L_C_DefBackground || !overlap.IntersectWith(oldCell->m_shape)) continue;
    surfaces[oldCell->m_backgroundColor] += ShapeSurface(overlap);
    uncovered -= ShapeSurface(overlap);
  }
  const auto best = std::ranges::max_element(surfaces, {}, [](const auto& entry) { return entry.second; });
  if (best != surfaces.end() && best->second > uncovered) cell.m_backgroundColor = best->first;
}

}  // namespace

void CarryCellColorsOver(const NupaPTable& oldTable, NupaPTable& newTable) {
  const std::vector<Ref<NupaPCell>> oldCells = CollectNodes<NupaPCell>(oldTable);
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(newTable)) TakeCommonestColor(*cell, oldCells);
}

LetterArray LettersByCells(LetterArray& letters, _LS_COUNTRANGE range, const NupaPTable& table) {
  const GridLines lines(table.m_grid, table.Box());
  LetterArray ordered;
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(table)) {
    CollectLettersInCell(letters, range, ordered, lines.BoxOf(cell->m_rowRange, cell->m_colRange));
  }
  CleanLetters(ordered, BlankLines::Remove);
  return ordered;
}
