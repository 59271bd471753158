#include "editing/zones/TableCells.h"

#include <map>
#include <set>
#include <vector>

#include "Nupa/base/Letters.h"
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

// Whether the letter and the one right after it are of one word: no blank and no line end between them.
bool AreOfOneWord(const _LS_LETTER& letter, const _LS_LETTER& next) {
  const auto isWordLetter = [](const _LS_LETTER& each) {
    return LetterHasRect(each) && !IsWhitespaceCode(each.charCode);
  };
  return isWordLetter(letter) && isWordLetter(next) && (letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK)) == 0;
}

// For each cell, the letters of the range that it leaves to another. A grid line through the middle of a letter leaves
// half of it in each of two cells, and both would read it: it would be stored twice. It goes to the first of them that
// holds a letter of its word beside it, or else to the first of them.
std::vector<std::set<int32_t>> LettersOfOtherCells(const LetterArray& letters, _LS_COUNTRANGE range,
                                                   const std::vector<tagRECT>& cells) {
  std::vector<std::set<int32_t>> passOver(cells.size());
  if (!IsLetterRangeOf(letters, range)) return passOver;
  for (int32_t position = range.low; position < range.high; ++position) {
    const _LS_LETTER& letter = letters[position];
    if (!LetterHasRect(letter)) continue;
    std::vector<size_t> holders;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
      if (LiesInRect(letter, cells[cell])) holders.push_back(cell);
    }
    if (holders.size() < 2) continue;
    const auto holdsItsWord = [&](size_t cell) {
      const bool before = position > range.low && AreOfOneWord(letters[position - 1], letter) &&
                          LiesInRect(letters[position - 1], cells[cell]);
      const bool after = position + 1 < range.high && AreOfOneWord(letter, letters[position + 1]) &&
                         LiesInRect(letters[position + 1], cells[cell]);
      return before || after;
    };
    const auto found = std::ranges::find_if(holders, holdsItsWord);
    const size_t owner = found != holders.end() ? *found : holders.front();
    for (const size_t cell : holders) {
      if (cell != owner) passOver[cell].insert(position);
    }
  }
  return passOver;
}

}  // namespace

void CarryCellColorsOver(const NupaPTable& oldTable, NupaPTable& newTable) {
  const std::vector<Ref<NupaPCell>> oldCells = CollectNodes<NupaPCell>(oldTable);
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(newTable)) TakeCommonestColor(*cell, oldCells);
}

LetterArray LettersByCells(LetterArray& letters, _LS_COUNTRANGE range, const NupaPTable& table) {
  const GridLines lines(table.m_grid, table.Box());
  std::vector<tagRECT> boxes;
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(table)) {
    boxes.push_back(lines.BoxOf(cell->m_rowRange, cell->m_colRange));
  }
  const std::vector<std::set<int32_t>> passOver = LettersOfOtherCells(letters, range, boxes);
  LetterArray ordered;
  for (size_t cell = 0; cell < boxes.size(); ++cell) {
    CollectLettersInCell(letters, range, ordered, boxes[cell], passOver[cell]);
  }
  CleanLetters(ordered, BlankLines::Remove);
  return ordered;
}
