// What the store keeps for the calls of dorvu/PhysicalPage.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct PhysicalPageRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PHYSICALPAGE;

  _LS_SIZE pageSize;
  _LS_MARGIN margin;
  std::u16string alternatives;
  std::vector<_LS_LETTER> letters;

  void Fields(auto& archive) { archive(pageSize, margin, alternatives, letters); }
};

}  // namespace dorvu
