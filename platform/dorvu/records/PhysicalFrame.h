// What the store keeps for the calls of dorvu/PhysicalFrame.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct PhysicalFrameRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PFRAME;

  Shape shape;
  _LS_BORDER border;
  uint32_t backgroundColor = L_C_DefBackground;
  _LE_FRAMETYPE frameType = L_FT_NORMAL;

  void Fields(auto& archive) { archive(shape, border, backgroundColor, frameType); }
};

}  // namespace dorvu
