// What the store keeps for the calls of dorvu/FormGroup.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct FormGroupRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LFORMGROUP;

  Chain tabOrder;
  _LE_FORMTYPE formType = L_FORM_NONE;
  std::u16string fieldName;
  tagRECT boundingRect = kNoRect;
  _LS_BORDER border;
  _LS_SHADOW shadow;
  _LS_PATTERN pattern;
  _LS_ROUNDCORNER roundCorner;
  uint32_t backgroundColor = L_C_DefBackground;

  Chain* TabOrder() override { return &tabOrder; }

  // The members go to the archive by position and without names, so this order is the stored
  // layout. The chain that TabOrder() hands out is the one archived here, so edits made through it
  // are kept.
  void Fields(auto& archive) {
    archive(tabOrder, formType, fieldName, boundingRect, border, shadow, pattern, roundCorner, backgroundColor);
  }
};

}  // namespace dorvu
