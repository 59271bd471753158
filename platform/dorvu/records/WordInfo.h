// What the store keeps for the calls of dorvu/WordInfo.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct WordInfoRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PWORDINFO;

  _LS_COUNTRANGE range = kNoRange;
  Shape shape;
  uint32_t flags = 0;
  std::vector<std::u16string> alternatives;

  size_t nextAlternative = 0;

  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) { archive(range, shape, flags, alternatives); }
};

}  // namespace dorvu
