/*
 * Gives access by id to four kinds of form object: check boxes, circle texts, input lines and fill
 * graphics. Each has its own group of functions, built alike, which differ in the record type and
 * the type tag they pass on. Nearly all are a single Get or Set on one field of the record, and
 * nothing is kept here between calls. The first three groups also have a range and links to a next
 * and a previous object; fill graphics have neither. The next object in tab order is asked of a
 * shared helper in each group.
 */
#include "dorvu/FormFields.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/FormFields.h"

using namespace dorvu;

// The tag is an ordinary argument, so the compiler does not notice one that belongs to another
// group.
RECERR L_LCBOpenLCheckBox(LS_OBJID id) { return Open(id, L_OT_LCHECKBOX); }
RECERR L_LCBCloseLCheckBox(LS_OBJID id) { return Close(id, L_OT_LCHECKBOX); }
RECERR L_LCBDeleteLCheckBox(LS_OBJID id) { return Delete(id, L_OT_LCHECKBOX); }

// Passes no member pointer, unlike the getters below: the helper finds the answer from the id and
// the type. It is a different question from L_LCBGetNext, which reads a stored id.
RECERR L_LCBGetNextTab(LS_OBJID id, LS_OBJID* next) { return GetNextTab(id, L_OT_LCHECKBOX, next); }
RECERR L_LCBGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &CheckBoxRecord::range, range); }
RECERR L_LCBSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &CheckBoxRecord::range, range); }

RECERR L_LCBGetNext(LS_OBJID id, LS_OBJID* next) { return Get(id, &CheckBoxRecord::next, next); }
// Names only the `next` field of this one object. To put A before B takes two calls:
// L_LCBSetNext(A, B) and L_LCBSetPrev(B, A).
RECERR L_LCBSetNext(LS_OBJID id, LS_OBJID next) { return Set(id, &CheckBoxRecord::next, next); }
RECERR L_LCBSetPrev(LS_OBJID id, LS_OBJID previous) { return Set(id, &CheckBoxRecord::previous, previous); }

// The caller receives a pointer to the text and supplies no buffer.
RECERR L_LCBGetFieldName(LS_OBJID id, const char16_t** fieldName) {
  return Get(id, &CheckBoxRecord::fieldName, fieldName);
}
RECERR L_LCBSetFieldName(LS_OBJID id, const char16_t* fieldName) {
  return Set(id, &CheckBoxRecord::fieldName, fieldName);
}
RECERR L_LCBGetBoundingRect(LS_OBJID id, tagRECT* boundingRect) {
  return Get(id, &CheckBoxRecord::boundingRect, boundingRect);
}
// The rectangle and the range are separate fields, and this call passes on only the rectangle.
// Code that moves the object to other text has to see to both.
RECERR L_LCBSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect) {
  return Set(id, &CheckBoxRecord::boundingRect, boundingRect);
}
RECERR L_LCBGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &CheckBoxRecord::border, border); }
// Border, shadow, pattern and round corner are each passed as a whole structure. To change one
// part, read the structure, alter it and set it again.
RECERR L_LCBSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &CheckBoxRecord::border, border); }
RECERR L_LCBGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &CheckBoxRecord::shadow, shadow); }
RECERR L_LCBSetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &CheckBoxRecord::shadow, shadow); }
RECERR L_LCBGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &CheckBoxRecord::pattern, pattern); }
RECERR L_LCBSetPattern(LS_OBJID id, const _LS_PATTERN& pattern) { return Set(id, &CheckBoxRecord::pattern, pattern); }
RECERR L_LCBGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &CheckBoxRecord::roundCorner, roundCorner);
}
RECERR L_LCBSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &CheckBoxRecord::roundCorner, roundCorner);
}
RECERR L_LCBGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &CheckBoxRecord::backgroundColor, backgroundColor);
}
// The number is passed on as it is, with no check here. It is a field apart from the pattern, so
// setting one does not name the other.
RECERR L_LCBSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &CheckBoxRecord::backgroundColor, backgroundColor);
}

// The same set of functions as for check boxes, on CircleTextRecord. A change to how one group
// treats a field has to be repeated in the others, as they share only the helpers.
RECERR L_LCTOpenLCircleText(LS_OBJID id) { return Open(id, L_OT_LCIRCLETEXT); }
RECERR L_LCTCloseLCircleText(LS_OBJID id) { return Close(id, L_OT_LCIRCLETEXT); }
RECERR L_LCTDeleteLCircleText(LS_OBJID id) { return Delete(id, L_OT_LCIRCLETEXT); }

// The tag has to be this group's own, as no record type is named here that would show a mismatch.
RECERR L_LCTGetNextTab(LS_OBJID id, LS_OBJID* next) { return GetNextTab(id, L_OT_LCIRCLETEXT, next); }
RECERR L_LCTGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &CircleTextRecord::range, range); }
RECERR L_LCTSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &CircleTextRecord::range, range); }

RECERR L_LCTGetNext(LS_OBJID id, LS_OBJID* next) { return Get(id, &CircleTextRecord::next, next); }
// As with check boxes, the neighbour's `previous` is not named here and needs its own call to
// L_LCTSetPrev.
RECERR L_LCTSetNext(LS_OBJID id, LS_OBJID next) { return Set(id, &CircleTextRecord::next, next); }
RECERR L_LCTSetPrev(LS_OBJID id, LS_OBJID previous) { return Set(id, &CircleTextRecord::previous, previous); }

RECERR L_LCTGetFieldName(LS_OBJID id, const char16_t** fieldName) {
  return Get(id, &CircleTextRecord::fieldName, fieldName);
}
RECERR L_LCTSetFieldName(LS_OBJID id, const char16_t* fieldName) {
  return Set(id, &CircleTextRecord::fieldName, fieldName);
}
RECERR L_LCTGetBoundingRect(LS_OBJID id, tagRECT* boundingRect) {
  return Get(id, &CircleTextRecord::boundingRect, boundingRect);
}
// Large structures such as this come in by reference and small values such as the range by value;
// neither can be null, while the getters take pointers to write through.
RECERR L_LCTSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect) {
  return Set(id, &CircleTextRecord::boundingRect, boundingRect);
}
RECERR L_LCTGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &CircleTextRecord::border, border); }
RECERR L_LCTSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &CircleTextRecord::border, border); }
RECERR L_LCTGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &CircleTextRecord::shadow, shadow); }
RECERR L_LCTSetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &CircleTextRecord::shadow, shadow); }
RECERR L_LCTGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &CircleTextRecord::pattern, pattern); }
// Hands over the whole pattern; the background colour has its own setter below.
RECERR L_LCTSetPattern(LS_OBJID id, const _LS_PATTERN& pattern) { return Set(id, &CircleTextRecord::pattern, pattern); }
RECERR L_LCTGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &CircleTextRecord::roundCorner, roundCorner);
}
RECERR L_LCTSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &CircleTextRecord::roundCorner, roundCorner);
}
RECERR L_LCTGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &CircleTextRecord::backgroundColor, backgroundColor);
}
RECERR L_LCTSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &CircleTextRecord::backgroundColor, backgroundColor);
}

// The same set again, on InputLineRecord. What is set here are properties of the line as an
// object; there is no function in this group for text typed into it.
RECERR L_LILOpenLInputLine(LS_OBJID id) { return Open(id, L_OT_LINPUTLINE); }
RECERR L_LILCloseLInputLine(LS_OBJID id) { return Close(id, L_OT_LINPUTLINE); }
RECERR L_LILDeleteLInputLine(LS_OBJID id) { return Delete(id, L_OT_LINPUTLINE); }

// Follows the tab order, while L_LILGetNext below follows the stored link. The two need not give
// the same object.
RECERR L_LILGetNextTab(LS_OBJID id, LS_OBJID* next) { return GetNextTab(id, L_OT_LINPUTLINE, next); }
RECERR L_LILGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &InputLineRecord::range, range); }
RECERR L_LILSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &InputLineRecord::range, range); }

RECERR L_LILGetNext(LS_OBJID id, LS_OBJID* next) { return Get(id, &InputLineRecord::next, next); }
RECERR L_LILSetNext(LS_OBJID id, LS_OBJID next) { return Set(id, &InputLineRecord::next, next); }
// Sets one side of the link. Taking B out from between A and C means L_LILSetNext(A, C) and
// L_LILSetPrev(C, A), and B's own two fields still have to be set if they are to be cleared.
RECERR L_LILSetPrev(LS_OBJID id, LS_OBJID previous) { return Set(id, &InputLineRecord::previous, previous); }

RECERR L_LILGetFieldName(LS_OBJID id, const char16_t** fieldName) {
  return Get(id, &InputLineRecord::fieldName, fieldName);
}
// Goes through Set like any other field: no check is made here that the name differs from those of
// other fields.
RECERR L_LILSetFieldName(LS_OBJID id, const char16_t* fieldName) {
  return Set(id, &InputLineRecord::fieldName, fieldName);
}
RECERR L_LILGetBoundingRect(LS_OBJID id, tagRECT* boundingRect) {
  return Get(id, &InputLineRecord::boundingRect, boundingRect);
}
RECERR L_LILSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect) {
  return Set(id, &InputLineRecord::boundingRect, boundingRect);
}
RECERR L_LILGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &InputLineRecord::border, border); }
RECERR L_LILSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &InputLineRecord::border, border); }
RECERR L_LILGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &InputLineRecord::shadow, shadow); }
RECERR L_LILSetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &InputLineRecord::shadow, shadow); }
RECERR L_LILGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &InputLineRecord::pattern, pattern); }
RECERR L_LILSetPattern(LS_OBJID id, const _LS_PATTERN& pattern) { return Set(id, &InputLineRecord::pattern, pattern); }
RECERR L_LILGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &InputLineRecord::roundCorner, roundCorner);
}
// Independent of the bounding rectangle: a new size does not pass through here, so a caller who
// wants the corners to follow must set them too.
RECERR L_LILSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &InputLineRecord::roundCorner, roundCorner);
}
RECERR L_LILGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &InputLineRecord::backgroundColor, backgroundColor);
}
RECERR L_LILSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &InputLineRecord::backgroundColor, backgroundColor);
}

// Smaller than the other groups: no range and no next or previous link. Code written for the other
// three kinds cannot be carried over by changing the prefix alone.
RECERR L_LFGROpenLFillGraphics(LS_OBJID id) { return Open(id, L_OT_LFILLGRAPHICS); }
RECERR L_LFGRCloseLFillGraphics(LS_OBJID id) { return Close(id, L_OT_LFILLGRAPHICS); }
RECERR L_LFGRDeleteLFillGraphics(LS_OBJID id) { return Delete(id, L_OT_LFILLGRAPHICS); }

// The one function in this group that leads to another object, as there is no stored link to read.
RECERR L_LFGRGetNextTab(LS_OBJID id, LS_OBJID* next) { return GetNextTab(id, L_OT_LFILLGRAPHICS, next); }
RECERR L_LFGRGetFieldName(LS_OBJID id, const char16_t** fieldName) {
  return Get(id, &FillGraphicsRecord::fieldName, fieldName);
}
RECERR L_LFGRSetFieldName(LS_OBJID id, const char16_t* fieldName) {
  return Set(id, &FillGraphicsRecord::fieldName, fieldName);
}
RECERR L_LFGRGetBoundingRect(LS_OBJID id, tagRECT* boundingRect) {
  return Get(id, &FillGraphicsRecord::boundingRect, boundingRect);
}
// With no range in this group, the rectangle is the only place that can be set here.
RECERR L_LFGRSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect) {
  return Set(id, &FillGraphicsRecord::boundingRect, boundingRect);
}
RECERR L_LFGRGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &FillGraphicsRecord::border, border); }
RECERR L_LFGRSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &FillGraphicsRecord::border, border); }
RECERR L_LFGRGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &FillGraphicsRecord::shadow, shadow); }
RECERR L_LFGRSetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &FillGraphicsRecord::shadow, shadow); }
RECERR L_LFGRGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &FillGraphicsRecord::pattern, pattern); }
// One of four structures that together with the background colour set the look; each is stored by
// its own call, so a full change of look takes five.
RECERR L_LFGRSetPattern(LS_OBJID id, const _LS_PATTERN& pattern) {
  return Set(id, &FillGraphicsRecord::pattern, pattern);
}
RECERR L_LFGRGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &FillGraphicsRecord::roundCorner, roundCorner);
}
RECERR L_LFGRSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &FillGraphicsRecord::roundCorner, roundCorner);
}
RECERR L_LFGRGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &FillGraphicsRecord::backgroundColor, backgroundColor);
}
// Takes the colour by value, so 0 is passed on like any other number and is not treated here as
// meaning no colour.
RECERR L_LFGRSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &FillGraphicsRecord::backgroundColor, backgroundColor);
}
