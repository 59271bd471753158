// A paragraph format that occurs in the document, with the document style it belongs to.
#pragma once

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaNode.h"

class NupaDParaAttr : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::DParaAttr;

  NodeType GetType() const override { return kType; }
  void ClearLinks() override;

  // The document's paragraph styles must be loaded first.
  void Load(const NupaLoadFilter& filter) override;
  // False without an id.
  bool ReadFromStore();
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;

  void DumpFields(std::FILE* file) const override;

  NupaParaFormat m_paraFormat;
  Ref<NupaDParaStyle> m_paraStyle;
  int32_t m_textLength = 0;  // of its paragraphs; not stored
};
