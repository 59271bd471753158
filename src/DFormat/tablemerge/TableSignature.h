// What tells that one table continues another: the column widths, the heights of the first rows, and the header rows,
// which are those at the top that are mostly bold or mostly coloured.
#pragma once

#include <vector>

#include "DFormat/tablemerge/TableCellInfo.h"

class MergeStats;

class TableSignature {
 public:
  // From here on two tables do not match; also the distance of what cannot be compared.
  static constexpr int32_t kMaxDistance = 5;

  // Both throw a failure of the store.
  void Load(LS_OBJID tableId);
  void SaveHeaderRows(LS_OBJID tableId) const;

  // Whether the other's table continues this one's.
  bool Compare(const TableSignature& other, MergeStats& stats) const;
  int32_t ColsDistance(const TableSignature& other) const;
  int32_t RowsDistance(const TableSignature& other) const;
  // When the headers are the same, the distance of the columns once more.
  int32_t HeaderDistance(const TableSignature& other) const;

  void Dump(int level) const;

  std::vector<TableCellInfo> m_cells;  // of the header rows and the row after them
  bool m_valid = false;
  LS_OBJID m_tableId;
  _LE_TABLETYPE m_type = L_TT_NORMAL;
  int32_t m_boldRows = 0;
  int32_t m_coloredRows = 0;
  int32_t m_cols = 0;
  int32_t m_rows = 0;
  int32_t m_headerRows = 0;
  std::vector<int32_t> m_colWidths;
  std::vector<int32_t> m_rowHeights;

 private:
  bool LoadSizes();
  void LoadRow(int32_t row);
};
