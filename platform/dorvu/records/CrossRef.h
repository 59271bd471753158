// What the store keeps for the calls of dorvu/CrossRef.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct CrossRefRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LCROSSREF;

  _LS_COUNTRANGE range = kNoRange;
  std::u16string url;
  LS_OBJID target;

  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) { archive(range, url, target); }
};

}  // namespace dorvu
