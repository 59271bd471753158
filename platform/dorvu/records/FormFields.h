// What the store keeps for the calls of dorvu/FormFields.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct CheckBoxRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LCHECKBOX;

  // Apart from `next` and `previous` below: both pairs are kept and written separately.
  Chain tabOrder;
  // Stays {-1, -1} until letters are assigned.
  _LS_COUNTRANGE range = kNoRange;
  LS_OBJID next;
  LS_OBJID previous;
  std::u16string fieldName;
  tagRECT boundingRect = kNoRect;
  _LS_BORDER border;
  _LS_SHADOW shadow;
  _LS_PATTERN pattern;
  _LS_ROUNDCORNER roundCorner;
  uint32_t backgroundColor = L_C_DefBackground;

  // Gives a pointer into the record itself, so code that treats all kinds alike can change the
  // chain in place. It lasts as long as the record.
  Chain* TabOrder() override { return &tabOrder; }
  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) {
    // The ids come in two pairs: first the two of `tabOrder`, then the range, then `next` and
    // `previous`.
    archive(tabOrder, range, next, previous, fieldName, boundingRect, border, shadow, pattern, roundCorner,
            backgroundColor);
  }
};

// Has the same fields in the same order as CheckBoxRecord, but shares no base with it beyond
// Object. A field meant for both must be added to each, in the member list and in Fields.
struct CircleTextRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LCIRCLETEXT;

  Chain tabOrder;
  _LS_COUNTRANGE range = kNoRange;
  LS_OBJID next;
  LS_OBJID previous;
  std::u16string fieldName;
  tagRECT boundingRect = kNoRect;
  _LS_BORDER border;
  _LS_SHADOW shadow;
  _LS_PATTERN pattern;
  _LS_ROUNDCORNER roundCorner;
  uint32_t backgroundColor = L_C_DefBackground;

  Chain* TabOrder() override { return &tabOrder; }
  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) {
    archive(tabOrder, range, next, previous, fieldName, boundingRect, border, shadow, pattern, roundCorner,
            backgroundColor);
  }
};

struct InputLineRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LINPUTLINE;

  Chain tabOrder;
  _LS_COUNTRANGE range = kNoRange;
  LS_OBJID next;
  LS_OBJID previous;
  std::u16string fieldName;
  tagRECT boundingRect = kNoRect;
  _LS_BORDER border;
  _LS_SHADOW shadow;
  _LS_PATTERN pattern;
  _LS_ROUNDCORNER roundCorner;
  uint32_t backgroundColor = L_C_DefBackground;

  Chain* TabOrder() override { return &tabOrder; }
  _LS_COUNTRANGE* LetterRange() override { return &range; }

  // The type code that Encode writes ahead of the fields is what tells this layout from the two
  // above.
  void Fields(auto& archive) {
    archive(tabOrder, range, next, previous, fieldName, boundingRect, border, shadow, pattern, roundCorner,
            backgroundColor);
  }
};

// Has no letter range, so LetterRange gives the null of Object, and callers must test for it.
struct FillGraphicsRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LFILLGRAPHICS;

  Chain tabOrder;
  std::u16string fieldName;
  tagRECT boundingRect = kNoRect;
  _LS_BORDER border;
  _LS_SHADOW shadow;
  _LS_PATTERN pattern;
  _LS_ROUNDCORNER roundCorner;
  uint32_t backgroundColor = L_C_DefBackground;

  Chain* TabOrder() override { return &tabOrder; }

  void Fields(auto& archive) {
    // The name follows the tab order directly, as there is no range and no second pair of ids.
    archive(tabOrder, fieldName, boundingRect, border, shadow, pattern, roundCorner, backgroundColor);
  }
};

}  // namespace dorvu
