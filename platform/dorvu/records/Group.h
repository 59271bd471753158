// What the store keeps for the calls of dorvu/Group.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct GroupRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LGROUP;

  _LE_GROUPTYPE type = L_GT_NONE;
  int32_t level = 0;

  void Fields(auto& archive) { archive(type, level); }
};

}  // namespace dorvu
