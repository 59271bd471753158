// What the store keeps for the calls of dorvu/RuleLine.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct RuleLineRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LRULELINE;

  _LS_LINEATTR attributes;
  tagPOINT start;
  tagPOINT end;
  uint32_t status = 0;
  _LS_ANCHOR anchor;

  void Fields(auto& archive) { archive(attributes, start, end, status, anchor); }
};

}  // namespace dorvu
