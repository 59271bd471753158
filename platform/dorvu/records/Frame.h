// What the store keeps for the calls of dorvu/Frame.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct FrameRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LFRAMED;

  _LE_FRAMETYPE frameType = L_FT_NORMAL;
  Shape shape;
  Shape originalShape;
  _LS_MARGIN distanceFromText;
  _LE_TEXTDIRECTION textDirection = L_TD_NOSET;
  _LS_ANCHOR anchor;
  _LS_BORDER border;
  _LS_SHADOW shadow;
  _LS_PATTERN pattern;
  _LS_ROUNDCORNER roundCorner;
  uint32_t backgroundColor = L_C_DefBackground;

  // shape and originalShape are archived as two separate values, so writing one leaves the other
  // as it was. Values are passed by position alone, so a member inserted in the middle shifts
  // those after it.
  void Fields(auto& archive) {
    archive(frameType, shape, originalShape, distanceFromText, textDirection, anchor, border, shadow, pattern,
            roundCorner, backgroundColor);
  }
};

}  // namespace dorvu
