// A form field: a box to tick.
#pragma once

#include "Nupa/form/NupaLetterField.h"

class NupaLCheckBox : public NupaLetterField {
 public:
  // GetType returns this same constant, so code that knows only the class and code that holds a
  // node get the same type.
  static constexpr NodeType kType = NodeType::CheckBox;
  NodeType GetType() const override { return kType; }

  void DumpFields(std::FILE* file) const override;

 private:
  const LetterFieldCalls& FieldCalls() const override;
  void LoadDecoration() override;
  void WriteDecoration() override;
};
