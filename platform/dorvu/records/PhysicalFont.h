// What the store keeps for the calls of dorvu/PhysicalFont.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct PhysicalFontRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PFONT;

  _LS_PFONT measures;
  int32_t scale = 1000;
  std::u16string name;

  void Fields(auto& archive) { archive(measures, scale, name); }
};

}  // namespace dorvu
