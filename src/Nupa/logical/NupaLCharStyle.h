// A named character format of one page, with its font.
#pragma once

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaNode.h"

class NupaLCharStyle : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::CharStyle;

  NodeType GetType() const override { return kType; }
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  // The page's fonts must be loaded first.
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;

  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  std::u16string m_styleName;
  NupaCharFormat m_charFormat;
  Ref<NupaLFont> m_Font;
};
