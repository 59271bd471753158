// What the store keeps for the calls of dorvu/Document.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct DocumentRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LOGICALDOCUMENT;

  std::vector<int32_t> languages;

  void Fields(auto& archive) { archive(languages); }
};

}  // namespace dorvu
