// One cell of a logical table. It holds paragraphs and pictures, and during layout detection also areas and tables.
// Its store object comes and goes with the table's grid.
#pragma once

#include <string>

#include "Nupa/base/NupaNode.h"

class NupaLCell : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Cell;
  NodeType GetType() const override { return kType; }

  // The place in the grid is not copied.
  void CopyAttributes(const NupaNodePtr& source) override;

  void Load(const NupaLoadFilter& filter) override;
  // The table's grid must have been written. Of the children only paragraphs and pictures are.
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  RECERR DeleteInStore() override { return RECERR::Ok; }

  // The contents move with the edge, or are cut off at it.
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ExtendTop(int32_t delta) override;
  void ExtendBottom(int32_t delta) override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_txtDirection; }

  uint32_t GetBackgroundColor() const override { return m_backgroundColor; }
  void SetBackgroundColor(uint32_t color) override { m_backgroundColor = color; }

  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  // The first child is a paragraph, a text line or a text area.
  bool StartsWithText() const;
  // Sets the two ranges, and `m_row` and `m_col` to their starts. The grid's map is not touched.
  void SetGridRanges(_LS_COUNTRANGE rows, _LS_COUNTRANGE columns);

  _LS_COUNTRANGE m_rowRange{-1, -1};  // both ends included
  _LS_COUNTRANGE m_colRange{-1, -1};
  int32_t m_row = 0;  // of the first slot
  int32_t m_col = 0;

  _LE_ALIGNMENT m_alignment = L_ALIGN_LEFT;
  _LE_VERTALIGNMENT m_vertalignment = L_VALIGN_TOP;
  _LE_LEADER m_leaderChar = L_LEADER_NOT;
  _LE_CELLTYPE m_cellType = L_CT_TEXT;
  std::u16string m_format;  // goes with the cell type
  _LS_MARGIN m_innerMargin;
  uint32_t m_backgroundColor = L_C_DefBackground;
  _LE_TEXTDIRECTION m_txtDirection = L_TD_NOSET;

  // Findings of paragraph detection; neither stored nor copied.
  bool m_gottaleft = false;  // the text has to be set flush left
  bool m_empty = false;
  int32_t m_lines = 0;
  _LE_ALIGNMENT m_contentAlignment = L_ALIGN_NOSET;  // what all its paragraphs share
};
