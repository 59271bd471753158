// What the store keeps for the calls of dorvu/MultiColumn.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct MultiColumnRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LMULTICOLUMN;

  Shape shape;
  Shape originalShape;
  _LE_TEXTDIRECTION textDirection = L_TD_NOSET;

  void Fields(auto& archive) { archive(shape, originalShape, textDirection); }
};

}  // namespace dorvu
