// What the store keeps for the calls of dorvu/Page.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct PageRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PAGE;

  std::u16string name;
  uint32_t version = 1;
  uint32_t state = 0;
  uint32_t backgroundColor = L_C_DefBackground;
  _LE_TEXTDIRECTION textDirection = L_TD_NOSET;
  std::vector<int32_t> languages;
  std::array<uint32_t, L_STAT_COUNT> statistics = {};

  void Fields(auto& archive) { archive(name, version, state, backgroundColor, textDirection, languages, statistics); }
};

}  // namespace dorvu
