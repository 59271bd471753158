// What the store keeps for the calls of dorvu/Paragraph.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct ParagraphRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LPARA;

  _LS_COUNTRANGE range;
  Shape shape;
  int32_t top = 0;
  int32_t bottom = 0;
  LS_OBJID style;
  LS_OBJID docAttributes;
  LS_OBJID next;
  LS_OBJID previous;
  ParFormat origFormat;
  ParFormat format;

  // Not passed to Fields, so it lasts as long as the object in memory and is back at its default
  // in a paragraph read anew, while next and previous are archived as ids.
  TextWalk walk;

  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) {
    archive(range, shape, top, bottom, style, docAttributes, next, previous, origFormat, format);
  }
};

}  // namespace dorvu
