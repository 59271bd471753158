// What the store keeps for the calls of dorvu/Article.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct ArticleRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LARTICLE;

  void Fields(auto&) {}
};

}  // namespace dorvu
