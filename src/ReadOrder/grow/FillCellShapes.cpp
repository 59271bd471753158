#include "ReadOrder/grow/FillCellShapes.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/detector/CROD.h"

namespace {

// In twips. Of more room than this, only what is left over from whole steps moves.
constexpr int32_t kMaxWholeMove = 72;
constexpr int32_t kRoomStep = 36;

// The slots along one side of a grid; the ranges include both ends.
struct GridSide {
  _LS_LINEATTR _LS_BORDER::*line;
  int32_t firstColumn;
  int32_t lastColumn;
  int32_t firstRow;
  int32_t lastRow;
};

bool IsInvisible(const CellGrid& grid, const GridSide& side) {
  for (int32_t row = side.firstRow; row <= side.lastRow; ++row) {
    for (int32_t column = side.firstColumn; column <= side.lastColumn; ++column) {
      _LS_BORDER borders;
      grid.GetCellBorders(borders, column, row);
      const NupaNodePtr cell = grid.CellAt(column, row);
      if (IsDrawnLine(borders.*side.line) || (cell.Is(NodeType::Cell) && HasOwnBackground(*cell))) return false;
    }
  }
  return true;
}

// Returns how much went from the room into the size of the outer row or column.
int32_t MoveRoom(const CellGrid& grid, const GridSide& side, int32_t& room, int32_t& size) {
  if (room <= 0 || !IsInvisible(grid, side)) return 0;
  const int32_t moved = room <= kMaxWholeMove ? room : room % kRoomStep;
  room -= moved;
  size += moved;
  return moved;
}

void FillOuterCells(NupaLTable& table) {
  CellGrid& grid = table.m_grid;
  if (grid.rowHeights.empty() || grid.columnWidths.empty()) return;
  const int32_t lastColumn = grid.columns - 1;
  const int32_t lastRow = grid.rows - 1;
  const GridSide top{&_LS_BORDER::top, 0, lastColumn, 0, 0};
  const GridSide bottom{&_LS_BORDER::bottom, 0, lastColumn, lastRow, lastRow};
  const GridSide left{&_LS_BORDER::left, 0, 0, 0, lastRow};
  const GridSide right{&_LS_BORDER::right, lastColumn, lastColumn, 0, lastRow};

  table.m_shape.ExtendTop(MoveRoom(grid, top, table.m_spaceBefore, grid.rowHeights.front()));
  table.m_shape.ExtendBottom(MoveRoom(grid, bottom, table.m_spaceAfter, grid.rowHeights.back()));
  table.m_shape.ExtendLeft(MoveRoom(grid, left, table.m_leftIndent, grid.columnWidths.front()));
  table.m_shape.ExtendRight(MoveRoom(grid, right, table.m_rightIndent, grid.columnWidths.back()));
}

}  // namespace

void FillCellShapes(const CROD& rod, const NupaLFramed& frame) {
  for (const Ref<NupaLTable>& table : CollectNodes<NupaLTable>(frame)) {
    FillOuterCells(*table);
    table->m_grid.UpdateCellShapes(table->Box().left, table->Box().top);
    rod.Checkpoint("FillCellShapes");
  }
}
