#include "dorvu/LogicalPage.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Letters.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/LogicalPage.h"

using namespace dorvu;

RECERR L_LPGOpenLLogicalPage(LS_OBJID id) { return Open(id, L_OT_LOGICALPAGE); }
RECERR L_LPGCloseLLogicalPage(LS_OBJID id) { return Close(id, L_OT_LOGICALPAGE); }
RECERR L_LPGDeleteLLogicalPage(LS_OBJID id) { return Delete(id, L_OT_LOGICALPAGE); }

RECERR L_LPGGetPageSize(LS_OBJID id, _LS_SIZE* pageSize) { return Get(id, &LogicalPageRecord::pageSize, pageSize); }
RECERR L_LPGSetPageSize(LS_OBJID id, _LS_SIZE pageSize) { return Set(id, &LogicalPageRecord::pageSize, pageSize); }
RECERR L_LPGGetMargin(LS_OBJID id, _LS_MARGIN* margin) { return Get(id, &LogicalPageRecord::margin, margin); }
RECERR L_LPGSetMargin(LS_OBJID id, const _LS_MARGIN& margin) { return Set(id, &LogicalPageRecord::margin, margin); }
RECERR L_LPGGetLogicalPageSize(LS_OBJID id, _LS_SIZE* logicalPageSize) {
  return Get(id, &LogicalPageRecord::logicalPageSize, logicalPageSize);
}
RECERR L_LPGSetLogicalPageSize(LS_OBJID id, _LS_SIZE logicalPageSize) {
  return Set(id, &LogicalPageRecord::logicalPageSize, logicalPageSize);
}
RECERR L_LPGGetDisplacement(LS_OBJID id, int32_t* x, int32_t* y) {
  return Get(id, &LogicalPageRecord::x, x, &LogicalPageRecord::y, y);
}
RECERR L_LPGSetDisplacement(LS_OBJID id, int32_t x, int32_t y) {
  return Set(id, &LogicalPageRecord::x, x, &LogicalPageRecord::y, y);
}
RECERR L_LPGGetPageNumber(LS_OBJID id, int32_t* pageNumber) {
  return Get(id, &LogicalPageRecord::pageNumber, pageNumber);
}
RECERR L_LPGSetPageNumber(LS_OBJID id, int32_t pageNumber) {
  return Set(id, &LogicalPageRecord::pageNumber, pageNumber);
}

RECERR L_LPGGetPageSettings(LS_OBJID id, uint64_t* settings) {
  return Get(id, &LogicalPageRecord::pageSettings, settings);
}
RECERR L_LPGSetPageSettings(LS_OBJID id, uint64_t settings) {
  return Set(id, &LogicalPageRecord::pageSettings, settings);
}

RECERR L_LPGAddLetters(LS_OBJID id, const _LS_LETTER* letters, int32_t count) {
  return AppendLetters(id, L_OT_LOGICALPAGE, letters, count);
}
RECERR L_LPGSetCharFormat(LS_OBJID id, _LS_COUNTRANGE range, const _LS_CHARACTERFORMAT& format) {
  return FormatLetters(id, L_OT_LOGICALPAGE, range, {.format = format});
}
RECERR L_LPGClearFormats(LS_OBJID id, _LS_COUNTRANGE range) {
  return FormatLetters(id, L_OT_LOGICALPAGE, range, {.fromScratch = true});
}
RECERR L_LPGSetLFontId(LS_OBJID id, _LS_COUNTRANGE range, LS_OBJID font) {
  return FormatLetters(id, L_OT_LOGICALPAGE, range, {.font = font});
}

LS_OBJID L_LPGAddLArea(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::Children}, L_OT_LAREA); }
LS_OBJID L_LPGInsertLArea(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LAREA);
}
RECERR L_LPGInsertThisLArea(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LAREA);
}
LS_OBJID L_LPGAddLColumn(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::Children}, L_OT_LCOLUMN); }
LS_OBJID L_LPGInsertLColumn(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LCOLUMN);
}
RECERR L_LPGInsertThisLColumn(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LCOLUMN);
}
LS_OBJID L_LPGAddLMultiColumn(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::Children}, L_OT_LMULTICOLUMN); }
LS_OBJID L_LPGInsertLMultiColumn(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LMULTICOLUMN);
}
RECERR L_LPGInsertThisLMultiColumn(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LMULTICOLUMN);
}
LS_OBJID L_LPGAddLFramed(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::Children}, L_OT_LFRAMED); }
LS_OBJID L_LPGInsertLFramed(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LFRAMED);
}

// An extra frame put first stays among the extra frames, and a frame put behind one of them joins them.
RECERR L_LPGInsertThisLFramed(LS_OBJID id, LS_OBJID after) {
  const std::lock_guard lock(StoreMutex());
  const Object* sibling = Find(after);
  const bool extra =
      sibling ? sibling->home == Place{id, Slot::ExtraFrames} : SavedSlot(L_OT_LFRAMED) == Slot::ExtraFrames;
  return InsertSaved({id, L_OT_LOGICALPAGE, extra ? Slot::ExtraFrames : Slot::Children}, after, L_OT_LFRAMED);
}

LS_OBJID L_LPGAddLRuleLine(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::Children}, L_OT_LRULELINE); }
LS_OBJID L_LPGInsertLRuleLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LPGInsertThisLRuleLine(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LOGICALPAGE, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LPGInitArealikeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALPAGE, Slot::Children}, iterator, backwards);
}
RECERR L_LPGNextArealikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALPAGE, Slot::Children}, iterator, next, type);
}

LS_OBJID L_LPGAddExtraLFramed(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::ExtraFrames}, L_OT_LFRAMED); }
LS_OBJID L_LPGInsertExtraLFramed(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LOGICALPAGE, Slot::ExtraFrames}, after, L_OT_LFRAMED);
}
RECERR L_LPGInitExtraLFramedIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALPAGE, Slot::ExtraFrames}, iterator, backwards);
}
RECERR L_LPGNextExtraLFramedId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALPAGE, Slot::ExtraFrames}, iterator, next);
}

LS_OBJID L_LPGAddLArticle(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::Articles}, L_OT_LARTICLE); }
LS_OBJID L_LPGInsertLArticle(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LOGICALPAGE, Slot::Articles}, after, L_OT_LARTICLE);
}
RECERR L_LPGInsertThisLArticle(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LOGICALPAGE, Slot::Articles}, after, L_OT_LARTICLE);
}
RECERR L_LPGInitArticleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALPAGE, Slot::Articles}, iterator, backwards);
}
RECERR L_LPGNextArticleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALPAGE, Slot::Articles}, iterator, next);
}

LS_OBJID L_LPGAddLFont(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::Fonts}, L_OT_LFONT); }
RECERR L_LPGInitLFontIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALPAGE, Slot::Fonts}, iterator, backwards);
}
RECERR L_LPGNextLFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALPAGE, Slot::Fonts}, iterator, next);
}

LS_OBJID L_LPGAddLCharStyle(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::CharStyles}, L_OT_LCHARSTYLE); }
RECERR L_LPGInitLCharStyleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALPAGE, Slot::CharStyles}, iterator, backwards);
}
RECERR L_LPGNextLCharStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALPAGE, Slot::CharStyles}, iterator, next);
}

LS_OBJID L_LPGAddLParaStyle(LS_OBJID id) { return Add({id, L_OT_LOGICALPAGE, Slot::ParaStyles}, L_OT_LPARASTYLE); }
RECERR L_LPGInitLParaStyleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALPAGE, Slot::ParaStyles}, iterator, backwards);
}
RECERR L_LPGNextLParaStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALPAGE, Slot::ParaStyles}, iterator, next);
}
