// What the store keeps for the calls of dorvu/DocumentStyles.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct DocFontRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_DFONT;

  std::u16string name;
  _LE_FONTFAMILY family = L_FFDONTCARE;
  _LE_FONTPITCH pitch = L_FP_DEFAULT;

  // Files hold no field names, so this order is the layout. A field added later must be read only
  // where the archive Holds its revision, or older bodies would be read out of step.
  void Fields(auto& archive) { archive(name, family, pitch); }
};

struct DocCharStyleRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_DCHARSTYLE;

  std::u16string name;
  _LS_CHARACTERFORMAT format;
  int32_t state = 1;
  // Written as null if the font belongs to another storage.
  LS_OBJID font;

  void Fields(auto& archive) { archive(name, format, state, font); }
};

struct DocParaStyleRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_DPARASTYLE;

  std::u16string name;
  ParFormat format;
  int32_t state = 1;
  LS_OBJID charStyle;

  // `format` puts its tabs, with their count, between the name and the state.
  void Fields(auto& archive) { archive(name, format, state, charStyle); }
};

struct DocParaAttrRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_DPARAATTR;

  LS_OBJID style;
  ParFormat format;

  void Fields(auto& archive) { archive(style, format); }
};

}  // namespace dorvu
