// What the store keeps for the calls of dorvu/PhysicalRuleLine.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct PhysicalRuleLineRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PRULELINE;

  _LS_LINEATTR attributes;
  tagPOINT origStart;
  tagPOINT origEnd;
  tagPOINT start;
  tagPOINT end;
  uint32_t status = 0;

  void Fields(auto& archive) { archive(attributes, origStart, origEnd, start, end, status); }
};

}  // namespace dorvu
