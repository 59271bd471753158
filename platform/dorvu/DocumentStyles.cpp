/*
 * Gives access by id to the fonts, character styles, paragraph styles and paragraph attributes of
 * a document. The plain getters and setters pass a pointer to a record member to Get and Set,
 * which thus serve every field, and nothing is kept here between calls. Fonts and both kinds of
 * style also own a list of links to members, which is walked by one Init call and then repeated
 * Next calls. Paragraph attributes have no such list here; they name a style instead, and their
 * format can be read with or without it.
 */
#include "dorvu/DocumentStyles.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Formats.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/DocumentStyles.h"

using namespace dorvu;

// The same Open, Close and Delete serve each kind of object here, so the type tag must match the
// group that the function belongs to.
RECERR L_DFOpenDFont(LS_OBJID id) { return Open(id, L_OT_DFONT); }
RECERR L_DFCloseDFont(LS_OBJID id) { return Close(id, L_OT_DFONT); }
RECERR L_DFDeleteDFont(LS_OBJID id) { return Delete(id, L_OT_DFONT); }

// The member pointer picks the field: a getter and its setter must name the same one.
RECERR L_DFGetFontName(LS_OBJID id, const char16_t** name) { return Get(id, &DocFontRecord::name, name); }
RECERR L_DFSetFontName(LS_OBJID id, const char16_t* name) { return Set(id, &DocFontRecord::name, name); }
RECERR L_DFGetFamily(LS_OBJID id, _LE_FONTFAMILY* family) { return Get(id, &DocFontRecord::family, family); }
RECERR L_DFSetFamily(LS_OBJID id, _LE_FONTFAMILY family) { return Set(id, &DocFontRecord::family, family); }
RECERR L_DFGetPitch(LS_OBJID id, _LE_FONTPITCH* pitch) { return Get(id, &DocFontRecord::pitch, pitch); }
RECERR L_DFSetPitch(LS_OBJID id, _LE_FONTPITCH pitch) { return Set(id, &DocFontRecord::pitch, pitch); }

// Names the record type but no field, so the helper decides which parts of the font fill the
// structure.
RECERR L_DFGetAttr(LS_OBJID id, _LS_FONTATTR* attributes) { return GetFontAttributes<DocFontRecord>(id, attributes); }
// The braces name a list by its owner, the owner's type and the slot; the last argument is the
// type expected of the member. Adding, removing and walking must all use the same three values, or
// they work on different lists.
RECERR L_DFAddLFont(LS_OBJID id, LS_OBJID member) { return AddLink({id, L_OT_DFONT, Slot::Links}, member, L_OT_LFONT); }
RECERR L_DFDeleteLFontId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_DFONT, Slot::Links}, member, L_OT_LFONT);
}
// The direction is given only here. Step takes none, so turning round means starting again.
RECERR L_DFInitLFontIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_DFONT, Slot::Links}, iterator, backwards);
}
RECERR L_DFNextLFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  // Step takes the iterator before the output, the reverse of the order in this function's own
  // parameters.
  return Step({id, L_OT_DFONT, Slot::Links}, iterator, next);
}

RECERR L_DCSOpenDCharStyle(LS_OBJID id) { return Open(id, L_OT_DCHARSTYLE); }
RECERR L_DCSCloseDCharStyle(LS_OBJID id) { return Close(id, L_OT_DCHARSTYLE); }
RECERR L_DCSDeleteDCharStyle(LS_OBJID id) { return Delete(id, L_OT_DCHARSTYLE); }

RECERR L_DCSGetStyleName(LS_OBJID id, const char16_t** name) { return Get(id, &DocCharStyleRecord::name, name); }
RECERR L_DCSSetStyleName(LS_OBJID id, const char16_t* name) { return Set(id, &DocCharStyleRecord::name, name); }
RECERR L_DCSGetCharFormat(LS_OBJID id, _LS_CHARACTERFORMAT* format) {
  return Get(id, &DocCharStyleRecord::format, format);
}
// Hands over the whole format, so a caller who wants to change one part should start from what
// L_DCSGetCharFormat gives.
RECERR L_DCSSetCharFormat(LS_OBJID id, const _LS_CHARACTERFORMAT& format) {
  return Set(id, &DocCharStyleRecord::format, format);
}
RECERR L_DCSGetState(LS_OBJID id, int32_t* state) { return Get(id, &DocCharStyleRecord::state, state); }
RECERR L_DCSSetState(LS_OBJID id, int32_t state) { return Set(id, &DocCharStyleRecord::state, state); }
RECERR L_DCSSetFontId(LS_OBJID id, LS_OBJID font) { return Set(id, &DocCharStyleRecord::font, font); }

// With a font stored, the call succeeds and `*isSet` is true; with the null id stored, it succeeds
// and `*isSet` is false; on failure `*isSet` is false as well. `isSet` itself may be null.
RECERR L_DCSGetFontId(LS_OBJID id, LS_OBJID* font, bool* isSet) {
  const RECERR result = Get(id, &DocCharStyleRecord::font, font);
  // The order matters: `*font` is looked at only after Get has succeeded.
  if (isSet) *isSet = Succeeded(result) && !font->IsNull();
  return result;
}

RECERR L_DCSAddLCharStyle(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_DCHARSTYLE, Slot::Links}, member, L_OT_LCHARSTYLE);
}
RECERR L_DCSDeleteLCharStyleId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_DCHARSTYLE, Slot::Links}, member, L_OT_LCHARSTYLE);
}
RECERR L_DCSInitLCharStyleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_DCHARSTYLE, Slot::Links}, iterator, backwards);
}
RECERR L_DCSNextLCharStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_DCHARSTYLE, Slot::Links}, iterator, next);
}

RECERR L_DPSOpenDParaStyle(LS_OBJID id) { return Open(id, L_OT_DPARASTYLE); }
RECERR L_DPSCloseDParaStyle(LS_OBJID id) { return Close(id, L_OT_DPARASTYLE); }
RECERR L_DPSDeleteDParaStyle(LS_OBJID id) { return Delete(id, L_OT_DPARASTYLE); }

RECERR L_DPSGetStyleName(LS_OBJID id, const char16_t** name) { return Get(id, &DocParaStyleRecord::name, name); }
RECERR L_DPSSetStyleName(LS_OBJID id, const char16_t* name) { return Set(id, &DocParaStyleRecord::name, name); }
RECERR L_DPSGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format) {
  return Get(id, &DocParaStyleRecord::format, format);
}
RECERR L_DPSSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format) {
  return Set(id, &DocParaStyleRecord::format, format);
}
RECERR L_DPSGetState(LS_OBJID id, int32_t* state) { return Get(id, &DocParaStyleRecord::state, state); }
RECERR L_DPSSetState(LS_OBJID id, int32_t state) { return Set(id, &DocParaStyleRecord::state, state); }
// The character style is a single id in the record, not a link in Slot::Links, so the iterator
// below does not come across it.
RECERR L_DPSGetDCharStyle(LS_OBJID id, LS_OBJID* charStyle) {
  return Get(id, &DocParaStyleRecord::charStyle, charStyle);
}
RECERR L_DPSSetDCharStyle(LS_OBJID id, LS_OBJID charStyle) {
  return Set(id, &DocParaStyleRecord::charStyle, charStyle);
}

// Fonts and character styles use the same slot name; the owner's id and type tell the lists apart.
RECERR L_DPSAddLParaStyle(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_DPARASTYLE, Slot::Links}, member, L_OT_LPARASTYLE);
}
RECERR L_DPSDeleteLParStyleId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_DPARASTYLE, Slot::Links}, member, L_OT_LPARASTYLE);
}
RECERR L_DPSInitLParaStyleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_DPARASTYLE, Slot::Links}, iterator, backwards);
}
RECERR L_DPSNextLParaStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_DPARASTYLE, Slot::Links}, iterator, next);
}

RECERR L_DPOpenDParaAttr(LS_OBJID id) { return Open(id, L_OT_DPARAATTR); }
RECERR L_DPCloseDParaAttr(LS_OBJID id) { return Close(id, L_OT_DPARAATTR); }
RECERR L_DPDeleteDParaAttr(LS_OBJID id) { return Delete(id, L_OT_DPARAATTR); }

RECERR L_DPGetDParaStyleId(LS_OBJID id, LS_OBJID* style) { return Get(id, &DocParaAttrRecord::style, style); }
RECERR L_DPSetDParaStyleId(LS_OBJID id, LS_OBJID style) { return Set(id, &DocParaAttrRecord::style, style); }
// Writes the attribute's own format. Passing in one that was read with `inherited` true would
// store the style's values here as if they were the attribute's own.
RECERR L_DPSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format) {
  return Set(id, &DocParaAttrRecord::format, format);
}

// Names both record types, unlike the plain getters, because the paragraph style may have a part
// in the answer when `inherited` is true.
RECERR L_DPGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format, bool inherited) {
  return GetParFormat<DocParaAttrRecord, DocParaStyleRecord>(id, format, inherited);
}
