// A range of a paragraph's text that is a field, such as a page number.
#pragma once

#include "Nupa/base/NupaNode.h"

class NupaLFieldCode : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::FieldCode;

  NodeType GetType() const override { return kType; }
  void CopyAttributes(const NupaNodePtr& source) override;

  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  _LE_FIELDCODETYPE m_fieldCodeType{};
};
