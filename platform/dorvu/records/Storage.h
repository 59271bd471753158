// What the store keeps for the calls of dorvu/Storage.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct StorageRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_STORAGE;

  void Fields(auto&) {}
};

}  // namespace dorvu
