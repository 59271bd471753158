// A grid seen as a sequence of bands, which are either its columns or its rows, so that one piece of code serves both.
//
//             Separator(b, s)   Separator(b + 1, s)
//                     +----------------+  Side(b, s)
//                     |   Cell(b, s)   |
//                     +----------------+  Side(b, s + 1)
#pragma once

#include "Nupa/base/CellGrid.h"
#include "Nupa/table/NupaLCell.h"

class GridAxis {
 public:
  static GridAxis Columns(CellGrid& grid) { return {grid, true}; }
  static GridAxis Rows(CellGrid& grid) { return {grid, false}; }

  int32_t BandCount() const { return m_columns ? m_grid.columns : m_grid.rows; }
  // Of each band.
  int32_t SlotCount() const { return m_columns ? m_grid.rows : m_grid.columns; }
  std::vector<int32_t>& Sizes() const { return m_columns ? m_grid.columnWidths : m_grid.rowHeights; }

  Ref<NupaLCell> Cell(int32_t band, int32_t slot) const {
    return (m_columns ? m_grid.CellAt(band, slot) : m_grid.CellAt(slot, band)).As<NupaLCell>();
  }
  uint32_t Background(int32_t band, int32_t slot) const {
    return m_columns ? m_grid.GetCellBackground(band, slot) : m_grid.GetCellBackground(slot, band);
  }
  void SetBackground(int32_t band, int32_t slot, uint32_t color) const {
    m_columns ? m_grid.SetCellBackground(color, band, slot) : m_grid.SetCellBackground(color, slot, band);
  }
  _LS_LINEATTR& Separator(int32_t band, int32_t slot) const {
    return m_columns ? m_grid.verticalBorders[slot][band] : m_grid.horizontalBorders[band][slot];
  }
  _LS_LINEATTR& Side(int32_t band, int32_t slot) const {
    return m_columns ? m_grid.horizontalBorders[slot][band] : m_grid.verticalBorders[band][slot];
  }

  // Merges a band into the one before it.
  void Remove(int32_t band) const { m_columns ? m_grid.RemoveColumn(band) : m_grid.RemoveRow(band); }

  template <class T>
  void EraseFrom(CellGrid::Matrix<T>& matrix, int32_t band) const {
    if (m_columns) {
      for (std::vector<T>& row : matrix) row.erase(row.begin() + band);
    } else if (!matrix.empty()) {
      matrix.erase(matrix.begin() + band);
    }
  }

 private:
  GridAxis(CellGrid& grid, bool columns) : m_grid(grid), m_columns(columns) {
    grid.Resize(grid.rows, grid.columns);
    grid.EnsureBorders();
  }

  CellGrid& m_grid;
  bool m_columns;
};
