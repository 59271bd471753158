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
  // A field goes with the text that an edit formats anew, and undo puts it back: without these, the base would refuse
  // both half-way through the edit, with the field gone from the model and still in the store.
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  // Deletes the stored field and adds it again at the end of the paragraph's fields, with all it holds.
  void AppendAgain(const NupaNodePtr& parent);

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  _LE_FIELDCODETYPE m_fieldCodeType{};

 private:
  // The stored number of a field taken out of the store, which the model does not hold.
  int32_t m_keptParam = 0;
};
