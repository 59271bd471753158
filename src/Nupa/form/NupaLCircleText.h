// A form field: a printed answer that is chosen by circling it.
#pragma once

#include "Nupa/form/NupaLetterField.h"

class NupaLCircleText : public NupaLetterField {
 public:
  static constexpr NodeType kType = NodeType::CircleText;
  NodeType GetType() const override { return kType; }

 private:
  const LetterFieldCalls& FieldCalls() const override;
  void LoadDecoration() override;
  void WriteDecoration() override;
};
