#include "Nupa/base/CellGrid.h"

#include <algorithm>
#include <numeric>

#include "Nupa/physical/NupaPCell.h"
#include "Nupa/table/NupaLCell.h"

namespace {

// The counts can be changed from outside, so a matrix may be smaller than the grid.
template <class T>
T ValueAt(const CellGrid::Matrix<T>& matrix, int32_t row, int32_t column, T missing = {}) {
  const bool exists = row >= 0 && row < std::ssize(matrix) && column >= 0 && column < std::ssize(matrix[row]);
  return exists ? matrix[row][column] : missing;
}

template <class T>
void GrowTo(CellGrid::Matrix<T>& matrix, int32_t rows, int32_t columns, T value = {}) {
  if (std::ssize(matrix) >= rows && std::ssize(matrix[rows - 1]) >= columns) return;
  if (std::ssize(matrix) < rows) matrix.resize(rows);
  for (std::vector<T>& row : matrix) {
    if (std::ssize(row) < columns) row.resize(columns, value);
  }
}

// Where the line before the row or column lies.
int32_t GridLine(const std::vector<int32_t>& sizes, int32_t origin, int64_t index) {
  return std::accumulate(sizes.begin(), sizes.begin() + std::clamp<int64_t>(index, 0, std::ssize(sizes)), origin);
}

void StoreLine(_LS_LINEATTR& toStore, const _LS_LINEATTR& line) {
  if (line.type == L_LINE_NOSET) return;
  toStore = line.type == L_LINE_NONE ? _LS_LINEATTR{L_LINE_NONE, 0, L_C_DefBackground} : line;
}

}  // namespace

void CellGrid::FillCellMap(const NupaNodePtr& node) {
  if (const Ref<NupaLCell> cell = node.As<NupaLCell>()) {
    FillSlots(cell->m_colRange, cell->m_rowRange, cell);
  } else if (const Ref<NupaPCell> cell = node.As<NupaPCell>()) {
    FillSlots(cell->m_colRange, cell->m_rowRange, nullptr);
  }
}

void CellGrid::FillSlots(_LS_COUNTRANGE columnRange, _LS_COUNTRANGE rowRange, const NupaNodePtr& cell) {
  if (rows < 1 || columns < 1) return;
  const NupaNodePtr filler = cell;  // `cell` may be one of the slots
  GrowTo(cellMap, rows, columns);
  for (int32_t row = std::max(rowRange.low, 0); row <= std::min(rowRange.high, rows - 1); ++row) {
    for (int32_t column = std::max(columnRange.low, 0); column <= std::min(columnRange.high, columns - 1); ++column) {
      cellMap[row][column] = filler;
    }
  }
}

NupaNodePtr CellGrid::CellAt(int32_t column, int32_t row) const {
  return HasSlot(column, row) ? ValueAt(cellMap, row, column) : nullptr;
}

void CellGrid::UpdateCellShapes(int32_t originX, int32_t originY) {
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const Ref<NupaLCell> cell = CellAt(column, row).As<NupaLCell>();
      if (!cell) continue;
      const auto [firstColumn, lastColumn] = cell->m_colRange;
      const auto [firstRow, lastRow] = cell->m_rowRange;
      cell->ExtendLeft(cell->Box().left - GridLine(columnWidths, originX, firstColumn));
      cell->ExtendRight(GridLine(columnWidths, originX, int64_t{lastColumn} + 1) - cell->Box().right);
      cell->ExtendTop(cell->Box().top - GridLine(rowHeights, originY, firstRow));
      cell->ExtendBottom(GridLine(rowHeights, originY, int64_t{lastRow} + 1) - cell->Box().bottom);
      if (cell->m_backgroundColor == L_C_DefBackground) {
        cell->m_backgroundColor = GetCellBackground(firstColumn, firstRow);
      }
    }
  }
}

void CellGrid::EnsureBorders() {
  if (rows < 1 || columns < 1) return;
  GrowTo(horizontalBorders, rows + 1, columns + 1);
  GrowTo(verticalBorders, rows + 1, columns + 1);
}

void CellGrid::GetCellBorders(_LS_BORDER& borders, int32_t column, int32_t row) const {
  if (!HasSlot(column, row)) return;
  borders = {.top = ValueAt(horizontalBorders, row, column),
             .bottom = ValueAt(horizontalBorders, row + 1, column),
             .left = ValueAt(verticalBorders, row, column),
             .right = ValueAt(verticalBorders, row, column + 1)};
}

void CellGrid::SetCellBorders(int32_t column, int32_t row, const _LS_BORDER& borders) {
  EnsureBorders();
  if (!HasSlot(column, row)) return;
  StoreLine(horizontalBorders[row][column], borders.top);
  StoreLine(horizontalBorders[row + 1][column], borders.bottom);
  StoreLine(verticalBorders[row][column], borders.left);
  StoreLine(verticalBorders[row][column + 1], borders.right);
}

uint32_t CellGrid::GetCellBackground(int32_t column, int32_t row) const {
  return HasSlot(column, row) ? ValueAt(backgrounds, row, column, L_C_DefBackground) : L_C_DefBackground;
}

void CellGrid::SetCellBackground(uint32_t color, int32_t column, int32_t row) {
  if (!HasSlot(column, row)) return;
  GrowTo(backgrounds, rows, columns, L_C_DefBackground);
  backgrounds[row][column] = color;
}

void CellGrid::Clear() {
  rowHeights.clear();
  columnWidths.clear();
  cellMap.clear();
  horizontalBorders.clear();
  verticalBorders.clear();
  backgrounds.clear();
}
