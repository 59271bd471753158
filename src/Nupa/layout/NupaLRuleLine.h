// A horizontal or vertical line of the layout, with the physical lines that it was made from.
#pragma once

#include "Nupa/base/NupaNode.h"

// The bits of `NupaLRuleLine::m_lineType`.
enum RuleLineMark : uint32_t {
  LRT_ColumnSeparator = 0x2,  // some multi-column lists it as a separator
};

class NupaLRuleLine : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::RuleLine;

  NodeType GetType() const override { return kType; }
  // A slanted line counts as vertical.
  bool IsHorizontal() const { return m_startPosition.y == m_endPosition.y; }
  bool IsColumnSeparator() const { return (m_lineType & LRT_ColumnSeparator) != 0; }

  void SetFromPRuleLine(NupaPRuleLine& source);
  // Lays the end points along the middle of the box.
  void SetEndPointsFromBox(bool horizontal);
  void SetEndPointsAlong(const tagRECT& box, bool horizontal);

  // `removeEmptied` goes on with the containers that are left empty.
  void DetachFromParent(bool removeEmptied);
  void ClearLinks() override;
  // Not the physical lines, and not the marks.
  void CopyAttributes(const NupaNodePtr& source) override;

  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  void CalcStatistics(const StatisticsParams& params) override;

  void Load(const NupaLoadFilter& filter) override;
  void LoadLinks() override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  // The end points follow the shape.
  void WriteAttributes() override;
  void SaveLinks() override;
  void DeleteChildrenInStore() override {}
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  void UnsupportedStoreOp() override;
  RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  _LS_LINEATTR m_lineAttr;
  tagPOINT m_startPosition{-1, -1};
  tagPOINT m_endPosition{-1, -1};
  uint32_t m_statusBits = 0;
  uint32_t m_lineType = 0;   // `RuleLineMark` bits
  NodeList m_physRuleLines;  // null for a line that loading did not find
};

// Appends a line without parent for every drawn side of the border, just inside the shape's box.
void CreateRuleLinesFromBorder(const _LS_BORDER& border, const NupaShape& shape, NodeList& lines);
