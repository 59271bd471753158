// What the store keeps for the calls of dorvu/TextLine.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct TextLineRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LTEXTLINE;

  // The range and the rectangle below start from named no-value constants, so code asking whether
  // a line has them yet should compare with those and not with zeros.
  _LS_COUNTRANGE range = kNoRange;
  tagRECT boundingRect = kNoRect;
  _LS_BORDER border;
  _LS_SHADOW shadow;
  _LS_PATTERN pattern;
  _LS_ROUNDCORNER roundCorner;
  uint32_t backgroundColor = L_C_DefBackground;

  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) { archive(range, boundingRect, border, shadow, pattern, roundCorner, backgroundColor); }
};

}  // namespace dorvu
