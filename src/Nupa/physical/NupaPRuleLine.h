// A straight line that recognition found. Its shape is not stored: it follows from the end points and the width.
#pragma once

#include "Nupa/base/NupaNode.h"

struct RuleLineInfo {
  tagPOINT origStart;
  tagPOINT origEnd;
  tagPOINT start;
  tagPOINT end;
  _LE_LINETYPE type = L_LINE_NONE;
  bool horizontal = false;
  int32_t length = 0;
  int32_t width = 0;
  uint32_t statusBits = 0;
};

class NupaPRuleLine : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PRuleLine;

  // Straightens a line that slopes by no more than its width, orders the end points and rebuilds the shape.
  void UpdateShape();
  RuleLineInfo GetLineInfo() const;

  NodeType GetType() const override { return kType; }
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  _LS_LINEATTR m_LineAttr{L_LINE_NONE, 0, L_C_Black};
  tagPOINT m_StartOrigPosition;  // as recognised
  tagPOINT m_EndOrigPosition;
  tagPOINT m_StartPosition;
  tagPOINT m_EndPosition;
  uint32_t m_StatusBits = 0;
};
