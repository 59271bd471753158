// A form field that holds letters, and that can be chained to the other fields of its class that answer one question.
#pragma once

#include "Nupa/base/LetterArray.h"
#include "Nupa/form/NupaFormElement.h"

struct LetterFieldCalls;

class NupaLetterField : public NupaFormElement {
 public:
  void ReleaseReferences() override;
  void ClearLinks() override;
  // Shares the source's links, and appends its letters.
  void CopyAttributes(const NupaNodePtr& source) override;

  void LoadLinks() override;
  void WriteAttributes() override;
  void SaveLinks() override;

  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;

  // A node of another class ends the chain.
  void SetNext(const NupaNodePtr& next) { m_next = next.Is(GetType()) ? next : nullptr; }

  NupaNodePtr m_next;  // of the same class
  LetterArray m_letters;

 protected:
  virtual const LetterFieldCalls& FieldCalls() const = 0;

  void LoadAttributes() override;
  void DumpXmlAttributes(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

 private:
  const FormElementCalls& StoreCalls() const final;
  // Nothing happens without a stored next field.
  void SaveChainLink();
};
