// What the store keeps for the calls of dorvu/HeaderFooter.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct HeaderFooterRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_DHDRFOOTER;

  _LE_HDRFOOTYPE type = L_HDRFOO_HEADER;
  LS_OBJID article;
  uint32_t whereVisible = L_WHERE_EVERYWHERE;
  Shape shape;

  void Fields(auto& archive) { archive(type, article, whereVisible, shape); }
};

}  // namespace dorvu
