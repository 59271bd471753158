// One form field made of several elements: the input lines, text lines and rule lines of a comb (a row of character
// boxes) or of a field of several lines.
#pragma once

#include "Nupa/form/NupaFormElement.h"

class NupaLFormGroup : public NupaFormElement {
 public:
  static constexpr NodeType kType = NodeType::FormGroup;
  NodeType GetType() const override { return kType; }

  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  void WriteAttributes() override;
  void DumpFields(std::FILE* file) const override;

  _LE_FORMTYPE m_formType = L_FORM_NONE;

 private:
  const FormElementCalls& StoreCalls() const override;
  void LoadDecoration() override;
  void WriteDecoration() override;
  void LoadAttributes() override;
  void WriteChildren() override;
  void DumpXmlAttributes(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
};
