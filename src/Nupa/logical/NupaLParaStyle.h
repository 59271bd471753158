// A named paragraph format of one page, with its character style.
#pragma once

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaNode.h"

class NupaLParaStyle : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::ParaStyle;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  // The page's character styles must be loaded first.
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;

  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  NupaParaFormat m_paraFormat;
  std::u16string m_styleName;
  Ref<NupaLCharStyle> m_charStyle;
};
