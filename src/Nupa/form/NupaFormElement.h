// What form fields and form groups have in common: a name, a frame and a place in the tab order. They stand in a
// paragraph or a form group, and of their shape only the box is stored.
//
//   NupaFormElement    form group, fill graphics
//     NupaLetterField  check box, circle text, input line
#pragma once

#include <string>

#include "Nupa/base/NupaNode.h"
#include "Nupa/logical/FrameDecoration.h"

struct FormElementCalls;

class NupaFormElement : public NupaNode, public FrameDecoration {
 public:
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  void Load(const NupaLoadFilter& filter) override;
  void LoadLinks() override;
  // Throws `RECERR::InvalidObject` when the store cannot make the object.
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void SaveLinks() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  uint32_t GetBackgroundColor() const override { return m_backgroundColor; }
  void SetBackgroundColor(uint32_t color) override { m_backgroundColor = color; }

  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  std::u16string m_fieldName;
  NupaNodePtr m_nextTab;  // of any class

 protected:
  // Each class has store calls of its own.
  virtual const FormElementCalls& StoreCalls() const = 0;
  virtual void LoadDecoration() = 0;
  virtual void WriteDecoration() = 0;

  // These two run while the store object is open.
  virtual void LoadAttributes();
  virtual void WriteChildren() {}

  // What a class adds to the data element.
  virtual void DumpXmlAttributes(DorvuInfoXMLWriter& /*writer*/, const NodeDumpSetting& /*setting*/) const {}
};
