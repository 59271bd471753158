// A word that exists only in memory: loading and saving pass over it.
#pragma once

#include "Nupa/base/NupaNode.h"

class NupaWord : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Word;

  NodeType GetType() const override { return kType; }
};
