// The grid of a logical or physical table. Places outside the grid are ignored by every operation.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"

class CellGrid {
 public:
  // Indexed [row][column]; empty until first needed.
  template <class T>
  using Matrix = std::vector<std::vector<T>>;

  // A stretch of one grid line: along these rows of a column line, or these columns of a row line.
  struct EdgeSpan {
    int32_t line = 0;
    _LS_COUNTRANGE slots;

    bool operator==(const EdgeSpan&) const = default;
  };

  bool HasSlot(int32_t column, int32_t row) const { return row >= 0 && row < rows && column >= 0 && column < columns; }

  // Enters a logical cell in all the slots of its ranges; a physical cell empties the slots of its ranges.
  void FillCellMap(const NupaNodePtr& cell);
  // The same for any node; null clears the slots. The ranges include both ends.
  void FillSlots(_LS_COUNTRANGE columnRange, _LS_COUNTRANGE rowRange, const NupaNodePtr& cell);
  NupaNodePtr CellAt(int32_t column, int32_t row) const;
  // Moves every logical cell's box onto the grid that starts at the origin, and hands it the grid's background if it
  // has none of its own.
  void UpdateCellShapes(int32_t originX, int32_t originY);

  void EnsureBorders();
  // Where the grid has no lines yet they read as the default ones. Outside the grid `borders` stays as it is.
  void GetCellBorders(_LS_BORDER& borders, int32_t column, int32_t row) const;
  // A side of type `L_LINE_NOSET` stays as it is.
  void SetCellBorders(int32_t column, int32_t row, const _LS_BORDER& borders);

  uint32_t GetCellBackground(int32_t column, int32_t row) const;
  void SetCellBackground(uint32_t color, int32_t column, int32_t row);

  // Clears the grid when the counts change. Afterwards every row and column has a size, at first 0.
  void Resize(int32_t rowCount, int32_t columnCount) {
    if (rowCount != rows || columnCount != columns) Clear();
    rows = rowCount;
    columns = columnCount;
    rowHeights.resize(std::max(rows, 0));
    columnWidths.resize(std::max(columns, 0));
  }
  // Moves the sizes, the map, the lines and the backgrounds with a quarter turn or a mirror, and ignores other turns.
  // The cells' own ranges are the caller's to turn.
  void TurnSlots(_LE_ROTATION turn);

  // Everything but the two counts.
  void Clear();

  // --- Editing the grid of a logical table; the bodies are in Nupa/table. ---

  // Where the lines between the rows, or the columns, lie: from the origin to the far edge.
  std::vector<int32_t> RowLines(int32_t originY) const;
  std::vector<int32_t> ColumnLines(int32_t originX) const;
  // Writes the lines around and within a block of slots, all but those of type `L_LINE_NOSET`.
  void SetRangeBorders(_LS_COUNTRANGE columnRange, _LS_COUNTRANGE rowRange, const _LS_TABLELINES& lines);
  // Enters a cell in a block of slots, gives it those ranges, and marks the lines within the block as inside a cell.
  void PlaceCell(const Ref<NupaLCell>& cell, _LS_COUNTRANGE columnRange, _LS_COUNTRANGE rowRange);
  // Where a thin band, measured from the grid's origin, runs; nothing unless it lies on one line and along some slot.
  std::optional<EdgeSpan> FindVerticalEdgeSpan(const tagRECT& band) const;
  std::optional<EdgeSpan> FindHorizontalEdgeSpan(const tagRECT& band) const;
  // Takes a cell out of the map, and erases the lines within it. The cell keeps its ranges.
  void UnmapCell(const NupaLCell& cell);
  // These merge a column or row, but not the first, into the one before it. Cells that come to share a slot become one.
  void RemoveColumn(int32_t column);
  void RemoveRow(int32_t row);
  // Follows a quarter turn or a mirroring, with the cells' ranges. Other turns change nothing.
  void ChangeOrientation(_LE_ROTATION turn);

  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<int32_t> rowHeights;
  std::vector<int32_t> columnWidths;
  Matrix<NupaNodePtr> cellMap;
  // One row and one column more than the grid: the line along the top, and along the left, of each slot.
  Matrix<_LS_LINEATTR> horizontalBorders;
  Matrix<_LS_LINEATTR> verticalBorders;
  Matrix<uint32_t> backgrounds;
};
