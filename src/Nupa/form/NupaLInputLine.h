// A form field: a line to write on.
#pragma once

#include "Nupa/form/NupaLetterField.h"

class NupaLInputLine : public NupaLetterField {
 public:
  static constexpr NodeType kType = NodeType::InputLine;
  NodeType GetType() const override { return kType; }

 private:
  const LetterFieldCalls& FieldCalls() const override;
  void LoadDecoration() override;
  void WriteDecoration() override;
};
