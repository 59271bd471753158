// The grid of a table zone. Positions are pixels from the zone's top left corner, and every cell edge lies exactly on
// a splitter or on an edge of the zone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dibrel/Api.h"
#include "dibrel/Geometry.h"
#include "zontak/Letter.h"
#include "zontak/ZoneType.h"

enum class KernelLineStyle : uint8_t { None = 0, Single = 1, Double = 2, Dashed = 3, Dotted = 4 };

struct KernelBorder {
  KernelLineStyle style = KernelLineStyle::None;
  uint8_t width = 0;
  uint32_t color = 0;
};

struct KernelBorders {
  KernelBorder left;
  KernelBorder top;
  KernelBorder right;
  KernelBorder bottom;
};

struct CELL_INFO {
  tagRECT rect;
  ZONETYPE type = ZONETYPE::Text;
  uint32_t color = kNoKernelColor;
  KernelBorders borders;
};

class ZONTAK_API CTable {
 public:
  CTable(std::vector<int32_t> hSplitters, std::vector<int32_t> vSplitters, std::vector<CELL_INFO> cells);

  int GetNumRows() const { return static_cast<int>(m_hSplitters.size()) + 1; }
  int GetNumColumns() const { return static_cast<int>(m_vSplitters.size()) + 1; }
  std::span<const int32_t> GetHSplitters() const { return m_hSplitters; }  // between the rows
  std::span<const int32_t> GetVSplitters() const { return m_vSplitters; }  // between the columns

  int GetCellNumber() const { return static_cast<int>(m_cells.size()); }
  // Null for an index outside the table.
  const CELL_INFO* GetCellInfo(int index) const;

  // Orders the cells of each row from right to left. SortLettersByCells then brings the page's letters into line.
  void SortRTL();
  // The index that each cell has now, by its index at the last call.
  std::vector<uint16_t> TakeRenumbering();

 private:
  std::vector<int32_t> m_hSplitters;
  std::vector<int32_t> m_vSplitters;
  std::vector<CELL_INFO> m_cells;
  std::vector<uint16_t> m_formerIndexes;  // by cell
};
