#include "dorvu/Styles.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Formats.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Styles.h"

using namespace dorvu;

RECERR L_LFOpenLFont(LS_OBJID id) { return Open(id, L_OT_LFONT); }
RECERR L_LFCloseLFont(LS_OBJID id) { return Close(id, L_OT_LFONT); }
RECERR L_LFDeleteLFont(LS_OBJID id) { return Delete(id, L_OT_LFONT); }

RECERR L_LFGetFontName(LS_OBJID id, const char16_t** name) { return Get(id, &FontRecord::name, name); }
RECERR L_LFSetFontName(LS_OBJID id, const char16_t* name) { return Set(id, &FontRecord::name, name); }
RECERR L_LFGetFamily(LS_OBJID id, _LE_FONTFAMILY* family) { return Get(id, &FontRecord::family, family); }
RECERR L_LFSetFamily(LS_OBJID id, _LE_FONTFAMILY family) { return Set(id, &FontRecord::family, family); }
RECERR L_LFGetPitch(LS_OBJID id, _LE_FONTPITCH* pitch) { return Get(id, &FontRecord::pitch, pitch); }
RECERR L_LFSetPitch(LS_OBJID id, _LE_FONTPITCH pitch) { return Set(id, &FontRecord::pitch, pitch); }

RECERR L_LFGetAttr(LS_OBJID id, _LS_FONTATTR* attributes) { return GetFontAttributes<FontRecord>(id, attributes); }
RECERR L_LFSetAttr(LS_OBJID id, const _LS_FONTATTR& attributes) {
  return Set(id, &FontRecord::name, attributes.name, &FontRecord::family, attributes.family, &FontRecord::pitch,
             attributes.pitch);
}
RECERR L_LCSOpenLCharStyle(LS_OBJID id) { return Open(id, L_OT_LCHARSTYLE); }
RECERR L_LCSCloseLCharStyle(LS_OBJID id) { return Close(id, L_OT_LCHARSTYLE); }

RECERR L_LCSGetStyleName(LS_OBJID id, const char16_t** name) { return Get(id, &CharStyleRecord::name, name); }
RECERR L_LCSSetStyleName(LS_OBJID id, const char16_t* name) { return Set(id, &CharStyleRecord::name, name); }
RECERR L_LCSGetCharFormat(LS_OBJID id, _LS_CHARACTERFORMAT* format) {
  return Get(id, &CharStyleRecord::format, format);
}
RECERR L_LCSSetCharFormat(LS_OBJID id, const _LS_CHARACTERFORMAT& format) {
  return Set(id, &CharStyleRecord::format, format);
}
RECERR L_LCSGetLFontId(LS_OBJID id, LS_OBJID* font) { return Get(id, &CharStyleRecord::font, font); }
RECERR L_LCSSetLFontId(LS_OBJID id, LS_OBJID font) { return Set(id, &CharStyleRecord::font, font); }

RECERR L_LPSOpenLParaStyle(LS_OBJID id) { return Open(id, L_OT_LPARASTYLE); }
RECERR L_LPSCloseLParaStyle(LS_OBJID id) { return Close(id, L_OT_LPARASTYLE); }

RECERR L_LPSGetStyleName(LS_OBJID id, const char16_t** name) { return Get(id, &ParaStyleRecord::name, name); }
RECERR L_LPSSetStyleName(LS_OBJID id, const char16_t* name) { return Set(id, &ParaStyleRecord::name, name); }
RECERR L_LPSGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format) { return Get(id, &ParaStyleRecord::format, format); }
RECERR L_LPSSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format) {
  return Set(id, &ParaStyleRecord::format, format);
}
RECERR L_LPSGetLCharStyle(LS_OBJID id, LS_OBJID* charStyle) { return Get(id, &ParaStyleRecord::charStyle, charStyle); }
RECERR L_LPSSetLCharStyle(LS_OBJID id, LS_OBJID charStyle) { return Set(id, &ParaStyleRecord::charStyle, charStyle); }
