/*
 * Rebuilds a zone's physical table as a logical one with the same grid, cell positions and
 * borders. The zone's letters are first cut into blocks, and each cell then looks for its text by
 * position, not by the order of blocks and cells.
 */
#include "core/simple/SimpleTable.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"

namespace {

// The letters that recognition read in one cell.
struct LetterBlock {
  _LS_COUNTRANGE range;
  tagPOINT centre;
};

// A block ends with the letter marked L_MU_ENDOFZONE, which it includes: marks at 22 and 25 in the
// range {20, 26} give {20, 23} and {23, 26}. Letters behind the last mark belong to no block.
std::vector<LetterBlock> FindBlocks(const LetterArray& letters, _LS_COUNTRANGE range) {
  std::vector<LetterBlock> blocks;
  int32_t start = std::max(range.low, 0);
  int32_t end = start;
  tagRECT box;
  for (const _LS_LETTER& letter : letters.Slice(range.low, range.high)) {
    ++end;
    // A letter with a side at 0 counts in the range but not in the box, where it would drag the
    // centre towards the page's corner.
    if (letter.l != 0 && letter.t != 0 && letter.r != 0 && letter.b != 0) box = UnionFromZero(box, letter.Rect());
    if (!(letter.makeUp & L_MU_ENDOFZONE)) continue;
    blocks.push_back({{start, end}, {CenterX(box), CenterY(box)}});
    start = end;
    box = {};
  }
  return blocks;
}

void AddCell(NupaLTable& table, const NupaPCell& source, const std::vector<LetterBlock>& blocks) {
  const auto cell = CreateChildNode<NupaLCell>(table);
  cell->m_shape.AddRect(source.Box());
  cell->m_rowRange = source.m_rowRange;
  cell->m_colRange = source.m_colRange;
  cell->m_row = source.m_row;
  cell->m_col = source.m_col;
  cell->m_backgroundColor = source.m_backgroundColor;

  const auto liesInCell = [&](const LetterBlock& block) { return Contains(source.Box(), block.centre); };
  // Blocks are not used up, so cells whose boxes overlap can take the same one. A cell that finds
  // none gets no paragraph.
  if (const auto block = std::ranges::find_if(blocks, liesInCell); block != blocks.end()) {
    const auto para = CreateChildNode<NupaLPara>(*cell);
    para->m_Range = block->range;
    para->m_shape = NupaShape(source.Box());
  }
  table.m_grid.FillCellMap(cell);
}

void CopyBorders(CellGrid& grid, const CellGrid& source) {
  for (int32_t row = 0; row < source.rows; ++row) {
    for (int32_t column = 0; column < source.columns; ++column) {
      _LS_BORDER borders;
      // The column comes before the row in both calls, unlike in the loops.
      source.GetCellBorders(borders, column, row);
      grid.SetCellBorders(column, row, borders);
    }
  }
}

}  // namespace

bool BuildSimpleTable(NupaLArea& area, const NupaPZone& zone, const LetterArray& letters) {
  const Ref<NupaPTable> source = FindChildOfType(zone, NodeType::PTable).As<NupaPTable>();
  if (!source) return false;

  const auto table = CreateChildNode<NupaLTable>(area);
  table->m_shape = zone.m_shape;
  CellGrid& grid = table->m_grid;
  // The grid needs its full size before cells and borders are entered below.
  grid.Resize(source->m_grid.rows, source->m_grid.columns);
  grid.rowHeights = source->m_grid.rowHeights;
  grid.columnWidths = source->m_grid.columnWidths;

  const std::vector<LetterBlock> blocks = FindBlocks(letters, zone.m_Range);
  for (const Ref<NupaPCell>& cell : NodesOf<NupaPCell>(source->m_list)) AddCell(*table, *cell, blocks);
  CopyBorders(grid, source->m_grid);
  grid.UpdateCellShapes(table->Box().left, table->Box().top);
  return true;
}
