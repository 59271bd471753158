// What the store keeps for the calls of dorvu/FieldCode.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct FieldCodeRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LFIELDCODE;

  _LS_COUNTRANGE range = kNoRange;
  _LE_FIELDCODETYPE type = L_FC_NONE;
  int32_t intParam1 = 0;

  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) { archive(range, type, intParam1); }
};

}  // namespace dorvu
