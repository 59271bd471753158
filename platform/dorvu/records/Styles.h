// What the store keeps for the calls of dorvu/Styles.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct FontRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LFONT;

  std::u16string name;
  _LE_FONTFAMILY family = L_FFDONTCARE;
  _LE_FONTPITCH pitch = L_FP_DEFAULT;

  void Fields(auto& archive) { archive(name, family, pitch); }
};

struct CharStyleRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LCHARSTYLE;

  std::u16string name;
  _LS_CHARACTERFORMAT format;
  LS_OBJID font;

  void Fields(auto& archive) { archive(name, format, font); }
};

// Holds its character style by id, and that record holds its font by id in turn, so the font is
// found in two steps, charStyle and then font. A change to a shared CharStyleRecord shows in the
// paragraph styles that name it.
struct ParaStyleRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LPARASTYLE;

  std::u16string name;
  ParFormat format;
  LS_OBJID charStyle;

  void Fields(auto& archive) { archive(name, format, charStyle); }
};

}  // namespace dorvu
