// A form field: room for a drawing, a photo or a signature.
#pragma once

#include "Nupa/form/NupaFormElement.h"

class NupaLFillGraphics : public NupaFormElement {
 public:
  static constexpr NodeType kType = NodeType::FillGraphics;
  NodeType GetType() const override { return kType; }

 private:
  const FormElementCalls& StoreCalls() const override;
  void LoadDecoration() override;
  void WriteDecoration() override;
};
