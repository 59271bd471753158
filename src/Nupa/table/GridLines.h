// The lines of a table's grid in page coordinates, and the way between a cell's box and its slots.
#pragma once

#include <set>
#include <vector>

#include "Nupa/base/CellGrid.h"

class GridLines {
 public:
  // The grid starts at the top left corner of the box.
  GridLines(const CellGrid& grid, const tagRECT& box) : xs(grid.ColumnLines(box.left)), ys(grid.RowLines(box.top)) {}

  // Ranges beyond the grid are cut to it.
  tagRECT BoxOf(_LS_COUNTRANGE rows, _LS_COUNTRANGE columns) const;
  // Gives the cell the slots that its box covers, and enters it there. An edge within a slot rounds right and down.
  void PlaceByBox(const Ref<NupaLCell>& cell, CellGrid& grid) const;

  std::vector<int32_t> xs;  // one more than there are columns
  std::vector<int32_t> ys;
};

// The coordinates at which a new grid is to have lines.
struct GridBoundaries {
  void AddEdges(const tagRECT& box);
  // Sets the counts and the sizes; the rest of the grid is cleared only when the counts change.
  void ApplyTo(CellGrid& grid) const;

  std::set<int32_t> xs;
  std::set<int32_t> ys;
};

// The index of the first line at or beyond a position; the number of lines when there is none.
int32_t FirstLineFrom(const std::vector<int32_t>& lines, int32_t position);
