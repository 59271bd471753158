// A bordered or coloured region that recognition found. Frames nest.
#pragma once

#include "Nupa/base/NupaNode.h"

// Border, colour and frame type live in the node between Load and WriteAttributes.
// SetBackgroundColor therefore changes only the node, and the store learns of it at the next
// write.
class NupaPFrame : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PFrame;

  int CountChildFrames() const;

  NodeType GetType() const override { return kType; }
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  // The parent is the physical page or a frame.
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  bool HasDecoration() const override;
  _LS_BORDER GetBorders() const override { return m_border; }
  uint32_t GetBackgroundColor() const override { return m_backgroundColor; }
  void SetBackgroundColor(uint32_t color) override { m_backgroundColor = color; }
  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  // After Load each side has a known line type, since unknown ones are replaced by L_LINE_NONE.
  _LS_BORDER m_border;
  // Keeps this default until Load, CopyAttributes or SetBackgroundColor replaces it.
  uint32_t m_backgroundColor = L_C_DefBackground;
  _LE_FRAMETYPE m_frameType = L_FT_NORMAL;
};
