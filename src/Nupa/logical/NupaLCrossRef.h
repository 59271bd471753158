// A range of a paragraph's text that leads to a URL or to another paragraph.
#pragma once

#include "Nupa/base/NupaNode.h"

class NupaLCrossRef : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::CrossRef;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  void Load(const NupaLoadFilter& filter) override;
  void LoadLinks() override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void SaveLinks() override;
  void DeleteChildrenInStore() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  // The store only appends cross-references: those behind this one are appended again.
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  // Deletes the stored reference and adds it again at the end of the paragraph's references, with all it holds.
  void AppendAgain(const NupaNodePtr& parent);
  void UnsupportedStoreOp() override;
  RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  std::u16string m_URL;
  Ref<NupaLPara> m_paralink;
};
