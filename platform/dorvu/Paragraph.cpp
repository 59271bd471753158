/*
 * Implements the paragraph's attributes, its format and the lists it owns. Plain attributes map
 * straight to fields of the record, while text elements, field codes and cross-references live in
 * three slots that share the same list helpers. Format getters build on one call that can fill
 * gaps from the paragraph's style, and the `set` mask tells which format fields the paragraph
 * itself decides. Field codes depend on the text region, so that region has to be set before they
 * are added.
 */
#include "dorvu/Paragraph.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Formats.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/FieldCode.h"
#include "dorvu/records/Paragraph.h"
#include "dorvu/records/Styles.h"

using namespace dorvu;

RECERR L_LPOpenLPara(LS_OBJID id) { return Open(id, L_OT_LPARA); }
RECERR L_LPCloseLPara(LS_OBJID id) { return Close(id, L_OT_LPARA); }
RECERR L_LPDeleteLPara(LS_OBJID id) { return Delete(id, L_OT_LPARA); }
RECERR L_LPSave(LS_OBJID id) { return Save(id, L_OT_LPARA); }

RECERR L_LPGetTextRegion(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &ParagraphRecord::range, range); }
RECERR L_LPSetTextRegion(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &ParagraphRecord::range, range); }

RECERR L_LPGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &ParagraphRecord::shape, shape); }
RECERR L_LPSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &ParagraphRecord::shape, shape); }
RECERR L_LPGetPixelRange(LS_OBJID id, int32_t* top, int32_t* bottom) {
  // Both edges go through one call, so top and bottom are read as a pair.
  return Get(id, &ParagraphRecord::top, top, &ParagraphRecord::bottom, bottom);
}
RECERR L_LPSetPixelRange(LS_OBJID id, int32_t top, int32_t bottom) {
  return Set(id, &ParagraphRecord::top, top, &ParagraphRecord::bottom, bottom);
}
RECERR L_LPGetLParaStyle(LS_OBJID id, LS_OBJID* style) { return Get(id, &ParagraphRecord::style, style); }
RECERR L_LPSetLParaStyle(LS_OBJID id, LS_OBJID style) { return Set(id, &ParagraphRecord::style, style); }
RECERR L_LPGetDParaAttrId(LS_OBJID id, LS_OBJID* docAttributes) {
  return Get(id, &ParagraphRecord::docAttributes, docAttributes);
}
RECERR L_LPSetDParaAttrId(LS_OBJID id, LS_OBJID docAttributes) {
  return Set(id, &ParagraphRecord::docAttributes, docAttributes);
}
RECERR L_LPGetNextLPara(LS_OBJID id, LS_OBJID* next) { return Get(id, &ParagraphRecord::next, next); }
// Writes this paragraph's end of the link. The other paragraph's `previous` has a setter of its
// own, so linking two paragraphs takes a call on each.
RECERR L_LPSetNextLPara(LS_OBJID id, LS_OBJID next) { return Set(id, &ParagraphRecord::next, next); }
RECERR L_LPGetPrevLPara(LS_OBJID id, LS_OBJID* previous) { return Get(id, &ParagraphRecord::previous, previous); }
RECERR L_LPSetPrevLPara(LS_OBJID id, LS_OBJID previous) { return Set(id, &ParagraphRecord::previous, previous); }
RECERR L_LPGetOrigParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* origFormat) {
  return Get(id, &ParagraphRecord::origFormat, origFormat);
}
RECERR L_LPSetOrigParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& origFormat) {
  return Set(id, &ParagraphRecord::origFormat, origFormat);
}
// Takes a whole format with its `set` mask. To change just the spacing, use the two setters below,
// which leave the other fields and their bits alone.
RECERR L_LPSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format) {
  return Set(id, &ParagraphRecord::format, format);
}

RECERR L_LPGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format, bool inherited) {
  // The template arguments pair the paragraph's record with the record of the style that supplies
  // the inherited values.
  return GetParFormat<ParagraphRecord, ParaStyleRecord>(id, format, inherited);
}

RECERR L_LPGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment, bool* isSet, bool inherited) {
  _LS_PARAGRAPHFORMAT format;
  const RECERR result = L_LPGetParFormat(id, &format, inherited);
  // Tested on the format fetched with the same `inherited` flag. A mask that holds nothing but
  // `L_PF_SPACEBEFORE` gives false here.
  if (isSet) *isSet = (format.set & L_PF_ALIGNMENT) != 0;
  // A failure of the inner call is passed on as it came. The `Give` runs outside the record
  // helpers, so its result goes through `Noted` here.
  return Failed(result) ? result : Noted(Give(format.alignment, alignment));
}

RECERR L_LPGetTabs(LS_OBJID id, const _LS_TAB** tabs, int32_t* count) {
  // Both outputs are required, since a tab array is of no use without its length; the check comes
  // before either is written.
  if (!tabs || !count) return Noted(RECERR::InvalidArgument);
  _LS_PARAGRAPHFORMAT format;
  // Asks with inheritance on, so a paragraph without tabs of its own reports those of its style.
  const RECERR result = L_LPGetParFormat(id, &format, true);
  *tabs = format.tabs;
  *count = format.numberOfTab;
  return result;
}

RECERR L_LPSetSpaceBefore(LS_OBJID id, int32_t space) {
  return With<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) {
    // The bit marks the space as the paragraph's own; without it an inherited read would take the
    // style's value instead. OR keeps the earlier bits: a mask with `L_PF_ALIGNMENT` ends up with
    // both.
    paragraph.format.values.set |= L_PF_SPACEBEFORE;
    return Keep(paragraph.format.values.spaceBefore, space);
  });
}

RECERR L_LPSetSpaceAfter(LS_OBJID id, int32_t space) {
  return With<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) {
    // Same rule as for the space before: value and bit change together, even when the space is 0,
    // so that an explicit zero differs from an unset one.
    paragraph.format.values.set |= L_PF_SPACEAFTER;
    return Keep(paragraph.format.values.spaceAfter, space);
  });
}

// Text lines, form groups, check boxes, circle texts, input lines and fill graphics share the
// `Children` slot. They form one sequence, so a check box can stand between two text lines and
// keep its place.
LS_OBJID L_LPAddLTextLine(LS_OBJID id) { return Add({id, L_OT_LPARA, Slot::Children}, L_OT_LTEXTLINE); }
LS_OBJID L_LPInsertLTextLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LPARA, Slot::Children}, after, L_OT_LTEXTLINE);
}
LS_OBJID L_LPAddLFormGroup(LS_OBJID id) { return Add({id, L_OT_LPARA, Slot::Children}, L_OT_LFORMGROUP); }
LS_OBJID L_LPInsertLFormGroup(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LPARA, Slot::Children}, after, L_OT_LFORMGROUP);
}
LS_OBJID L_LPAddLCheckBox(LS_OBJID id) { return Add({id, L_OT_LPARA, Slot::Children}, L_OT_LCHECKBOX); }
LS_OBJID L_LPInsertLCheckBox(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LPARA, Slot::Children}, after, L_OT_LCHECKBOX);
}
LS_OBJID L_LPAddLCircleText(LS_OBJID id) { return Add({id, L_OT_LPARA, Slot::Children}, L_OT_LCIRCLETEXT); }
LS_OBJID L_LPInsertLCircleText(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LPARA, Slot::Children}, after, L_OT_LCIRCLETEXT);
}
LS_OBJID L_LPAddLInputLine(LS_OBJID id) { return Add({id, L_OT_LPARA, Slot::Children}, L_OT_LINPUTLINE); }
LS_OBJID L_LPInsertLInputLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LPARA, Slot::Children}, after, L_OT_LINPUTLINE);
}
LS_OBJID L_LPAddLFillGraphics(LS_OBJID id) { return Add({id, L_OT_LPARA, Slot::Children}, L_OT_LFILLGRAPHICS); }
LS_OBJID L_LPInsertLFillGraphics(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LPARA, Slot::Children}, after, L_OT_LFILLGRAPHICS);
}
// Counts the elements of the shared sequence, whatever their kind: two text lines and one check
// box make 3.
RECERR L_LPGetNumberOfTextElement(LS_OBJID id, int32_t* count) {
  return Count({id, L_OT_LPARA, Slot::Children}, count);
}
RECERR L_LPCreateTextElementIterator(LS_OBJID id, L_ITERATOR* iterator) {
  return CreateCursor({id, L_OT_LPARA, Slot::Children}, iterator);
}
RECERR L_LPDeleteTextElementIterator(LS_OBJID id, L_ITERATOR iterator) {
  return DeleteCursor({id, L_OT_LPARA, Slot::Children}, iterator);
}
RECERR L_LPInitTextElementIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LPARA, Slot::Children}, iterator, backwards);
}
// `type` lets the caller tell the kinds of the mixed sequence apart and choose the matching calls
// for the id.
RECERR L_LPNextTextElement(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LPARA, Slot::Children}, iterator, next, type);
}

LS_OBJID L_LPAddLFieldCode(LS_OBJID id, _LS_COUNTRANGE range) {
  _LS_COUNTRANGE region;
  // The region is needed to place the range, so a failure to read it ends in the null id before
  // anything is added.
  if (Failed(L_LPGetTextRegion(id, &region))) return L_NULL_ID;
  // The caller counts from the paragraph's first letter, the record from the page's. With a region
  // that starts at 100, the range 5 to 8 is stored as 105 to 108.
  return AddWith({id, L_OT_LPARA, Slot::FieldCodes}, &FieldCodeRecord::range, Shifted(range, region.low));
}

RECERR L_LPInitLFieldCodeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LPARA, Slot::FieldCodes}, iterator, backwards);
}
RECERR L_LPNextLFieldCode(LS_OBJID id, _LS_COUNTRANGE* range, LS_OBJID* next, L_ITERATOR iterator) {
  return StepWithRange({id, L_OT_LPARA, Slot::FieldCodes}, iterator, next, range);
}

// Unlike a field code, a cross-reference is added without a range, though the iteration below
// reports one.
LS_OBJID L_LPAddLCrossRef(LS_OBJID id) { return Add({id, L_OT_LPARA, Slot::CrossRefs}, L_OT_LCROSSREF); }
RECERR L_LPInitLCrossRefIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LPARA, Slot::CrossRefs}, iterator, backwards);
}
RECERR L_LPNextLCrossRefId(LS_OBJID id, _LS_COUNTRANGE* range, LS_OBJID* next, L_ITERATOR iterator) {
  return StepWithRange({id, L_OT_LPARA, Slot::CrossRefs}, iterator, next, range);
}

RECERR L_LPGetCrossRefCounter(LS_OBJID id, int32_t* count) {
  return With<ParagraphRecord>(id, [&](const ParagraphRecord& paragraph) {
    // `referrers` holds places of more than one possible slot, so only those that refer through
    // `Slot::Target` count. Three referrers of which two use that slot give 2.
    return Give(static_cast<int32_t>(std::ranges::count(paragraph.referrers, Slot::Target, &Place::slot)), count);
  });
}
