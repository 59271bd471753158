// Drawing on a table's grid, merging its rows and columns, and turning it.
#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/table/GridAxis.h"

namespace {

constexpr _LS_LINEATTR kUnchangedLine{L_LINE_NOSET};

_LS_COUNTRANGE WithoutBand(_LS_COUNTRANGE range, int32_t band) {
  return {range.low - (range.low >= band), range.high - (range.high >= band)};
}

// The absorbed cell leaves the table.
void Absorb(NupaLCell& survivor, const Ref<NupaLCell>& absorbed, CellGrid& grid) {
  // Taken out first: children that a physical cell shares would otherwise stay listed, and be dismantled.
  AppendChildNodes(survivor, std::exchange(absorbed->m_list, {}));
  survivor.m_shape.AddRect(absorbed->Box());
  survivor.m_shape = NupaShape(survivor.Box());
  for (std::vector<NupaNodePtr>& row : grid.cellMap) std::replace(row.begin(), row.end(), NupaNodePtr(absorbed), {});
  DiscardNode(absorbed);
}

// Row by row.
std::vector<Ref<NupaLCell>> MappedCells(const CellGrid& grid) {
  std::vector<Ref<NupaLCell>> cells;
  NodeSet seen;
  for (const std::vector<NupaNodePtr>& row : grid.cellMap) {
    for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(row)) {
      if (seen.insert(cell).second) cells.push_back(cell);
    }
  }
  return cells;
}

// Makes one band of two in all but the cells. Visible lines win, and so does the larger band's colour.
void MergeBands(CellGrid& grid, const GridAxis& axis, int32_t band) {
  const auto takeIfDrawn = [](_LS_LINEATTR& line, const _LS_LINEATTR& other) {
    if (IsDrawnLine(other)) line = other;
  };
  std::vector<int32_t>& sizes = axis.Sizes();
  const int32_t colorSource = sizes[band] > sizes[band - 1] ? band : band - 1;
  for (int32_t slot = 0; slot < axis.SlotCount(); ++slot) {
    takeIfDrawn(axis.Side(band - 1, slot), axis.Side(band, slot));
    takeIfDrawn(axis.Side(band - 1, slot + 1), axis.Side(band, slot + 1));
    takeIfDrawn(axis.Separator(band - 1, slot), axis.Separator(band, slot));
    if (band + 1 == axis.BandCount() && !IsDrawnLine(axis.Separator(band + 1, slot))) {
      axis.Separator(band + 1, slot) = axis.Separator(band, slot);
    }
    axis.SetBackground(band - 1, slot, axis.Background(colorSource, slot));
  }
  axis.EraseFrom(grid.horizontalBorders, band);
  axis.EraseFrom(grid.verticalBorders, band);
  axis.EraseFrom(grid.backgrounds, band);
  axis.EraseFrom(grid.cellMap, band);
  sizes[band - 1] += sizes[band];
  sizes.erase(sizes.begin() + band);
}

// Enters the cell over its ranges. It absorbs the cells in its way, and then reaches up as far as they did.
void EnterAbsorbing(CellGrid& grid, const Ref<NupaLCell>& cell) {
  bool absorbed = false;
  for (int32_t row = cell->m_rowRange.high; row >= cell->m_rowRange.low; --row) {
    for (int32_t column = cell->m_colRange.low; column <= cell->m_colRange.high; ++column) {
      const Ref<NupaLCell> other = grid.CellAt(column, row).As<NupaLCell>();
      if (!other) continue;
      cell->SetGridRanges({std::min(cell->m_rowRange.low, other->m_rowRange.low), cell->m_rowRange.high},
                          cell->m_colRange);
      Absorb(*cell, other, grid);
      absorbed = true;
    }
  }
  grid.FillCellMap(cell);
  if (absorbed) SortNodesByKey(cell->m_list, NodeKey::Top);
}

}  // namespace

void CellGrid::SetRangeBorders(_LS_COUNTRANGE columnRange, _LS_COUNTRANGE rowRange, const _LS_TABLELINES& lines) {
  for (int32_t row = rowRange.low; row <= rowRange.high; ++row) {
    for (int32_t column = columnRange.low; column <= columnRange.high; ++column) {
      SetCellBorders(column, row,
                     {.top = row == rowRange.low ? lines.outer.top : kUnchangedLine,
                      .bottom = row == rowRange.high ? lines.outer.bottom : lines.innerHorizontal,
                      .left = column == columnRange.low ? lines.outer.left : kUnchangedLine,
                      .right = column == columnRange.high ? lines.outer.right : lines.innerVertical});
    }
  }
}

void CellGrid::PlaceCell(const Ref<NupaLCell>& cell, _LS_COUNTRANGE columnRange, _LS_COUNTRANGE rowRange) {
  constexpr _LS_LINEATTR kInsideCell{_LE_LINETYPE{}, 0, 0};
  if (!HasSlot(0, 0)) return;
  FillSlots(columnRange, rowRange, cell);
  cell->SetGridRanges(rowRange, columnRange);
  EnsureBorders();
  SetRangeBorders(columnRange, rowRange,
                  {{kUnchangedLine, kUnchangedLine, kUnchangedLine, kUnchangedLine}, kInsideCell, kInsideCell});
}

void CellGrid::UnmapCell(const NupaLCell& cell) {
  constexpr _LS_TABLELINES kNoInnerLines{
      {kUnchangedLine, kUnchangedLine, kUnchangedLine, kUnchangedLine}, {L_LINE_NONE}, {L_LINE_NONE}};
  SetRangeBorders(cell.m_colRange, cell.m_rowRange, kNoInnerLines);
  FillSlots(cell.m_colRange, cell.m_rowRange, nullptr);
}

// The left cell absorbs the right one, and keeps the order of its children.
void CellGrid::RemoveColumn(int32_t column) {
  if (column < 1 || !HasSlot(column, 0)) return;
  const GridAxis axis = GridAxis::Columns(*this);
  for (const Ref<NupaLCell>& cell : MappedCells(*this)) {
    cell->SetGridRanges(cell->m_rowRange, WithoutBand(cell->m_colRange, column));
  }
  for (int32_t row = 0; row < rows; ++row) {
    const Ref<NupaLCell> left = axis.Cell(column - 1, row);
    const Ref<NupaLCell> right = axis.Cell(column, row);
    if (!right || right == left) continue;
    if (left) {
      Absorb(*left, right, *this);
    } else {
      cellMap[row][column - 1] = right;
    }
  }
  MergeBands(*this, axis, column);
  --columns;
}

// The lower cell absorbs the upper one, and sorts its children by position.
void CellGrid::RemoveRow(int32_t row) {
  if (row < 1 || row >= rows) return;
  const std::vector<Ref<NupaLCell>> cells = MappedCells(*this);
  MergeBands(*this, GridAxis::Rows(*this), row);
  --rows;
  cellMap.clear();
  for (const Ref<NupaLCell>& cell : cells) {
    cell->SetGridRanges(WithoutBand(cell->m_rowRange, row), cell->m_colRange);
    EnterAbsorbing(*this, cell);
  }
}

void CellGrid::ChangeOrientation(_LE_ROTATION turn) {
  if (!IsQuarterTurn(turn) && turn != L_ROT_MIRRORED) return;
  for (const Ref<NupaLCell>& cell : MappedCells(*this)) {
    // A block of slots turns like a rectangle on a page that is as large as the grid.
    tagRECT block{cell->m_colRange.low, cell->m_rowRange.low, cell->m_colRange.high + 1, cell->m_rowRange.high + 1};
    RotateRect(block, turn, {columns, rows});
    cell->SetGridRanges({block.top, block.bottom - 1}, {block.left, block.right - 1});
  }
  TurnSlots(turn);
}
