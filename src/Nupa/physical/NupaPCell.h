// A cell of a physical table: one slot of the grid or a block of them. It reaches the store only through its table.
#pragma once

#include "Nupa/base/NupaNode.h"

class NupaPCell : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PCell;

  void LoadAttributes();

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter&) override { LoadAttributes(); }
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_txtDirection; }
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  // Both ends are included.
  _LS_COUNTRANGE m_rowRange{-1, -1};
  _LS_COUNTRANGE m_colRange{-1, -1};
  // The slot it is anchored at: the top left one until the table is turned.
  int32_t m_row = -1;
  int32_t m_col = -1;
  Ref<NupaLCell> m_lCell;  // the logical cell it corresponds to; not stored
  uint32_t m_backgroundColor = L_C_DefBackground;
  _LE_TEXTDIRECTION m_txtDirection = L_TD_NOSET;
};
