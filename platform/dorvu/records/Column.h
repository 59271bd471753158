// What the store keeps for the calls of dorvu/Column.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct ColumnRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LCOLUMN;

  Shape shape;
  Shape originalShape;

  void Fields(auto& archive) { archive(shape, originalShape); }
};

}  // namespace dorvu
