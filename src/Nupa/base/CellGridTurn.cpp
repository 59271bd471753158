#include "Nupa/base/CellGrid.h"
#include "Nupa/geometry/Orientation.h"

namespace {

void TurnSizes(const CellGrid& grid, CellGrid& turned, _LE_ROTATION turn) {
  const bool onItsSide = IsQuarterTurn(turn);
  turned.rows = onItsSide ? grid.columns : grid.rows;
  turned.columns = onItsSide ? grid.rows : grid.columns;
  turned.rowHeights = onItsSide ? grid.columnWidths : grid.rowHeights;
  turned.columnWidths = onItsSide ? grid.rowHeights : grid.columnWidths;
  std::ranges::reverse(turn == L_ROT_LEFT ? turned.rowHeights : turned.columnWidths);
}

// Whole records: `SetCellBorders` would rewrite or skip some.
void PutBorders(CellGrid& grid, tagPOINT slot, const _LS_BORDER& borders) {
  grid.horizontalBorders[slot.y][slot.x] = borders.top;
  grid.horizontalBorders[slot.y + 1][slot.x] = borders.bottom;
  grid.verticalBorders[slot.y][slot.x] = borders.left;
  grid.verticalBorders[slot.y][slot.x + 1] = borders.right;
}

}  // namespace

void CellGrid::TurnSlots(_LE_ROTATION turn) {
  if (!IsQuarterTurn(turn) && turn != L_ROT_MIRRORED) return;
  CellGrid turned;
  TurnSizes(*this, turned, turn);
  turned.EnsureBorders();
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      tagPOINT slot{column, row};
      RotatePoint(slot, turn, {columns - 1, rows - 1});
      turned.FillSlots({slot.x, slot.x}, {slot.y, slot.y}, CellAt(column, row));
      turned.SetCellBackground(GetCellBackground(column, row), slot.x, slot.y);
      _LS_BORDER borders;
      GetCellBorders(borders, column, row);
      RotateBorderSet(borders, turn);
      PutBorders(turned, slot, borders);
    }
  }
  *this = std::move(turned);
}
