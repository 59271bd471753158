#include "dorvu/PhysicalPage.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Letters.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/PhysicalPage.h"

using namespace dorvu;

RECERR L_PPGOpenLPhysicalPage(LS_OBJID id) { return Open(id, L_OT_PHYSICALPAGE); }
RECERR L_PPGCloseLPhysicalPage(LS_OBJID id) { return Close(id, L_OT_PHYSICALPAGE); }
RECERR L_PPGDeleteLPhysicalPage(LS_OBJID id) { return Delete(id, L_OT_PHYSICALPAGE); }

RECERR L_PPGGetPageSize(LS_OBJID id, _LS_SIZE* pageSize) { return Get(id, &PhysicalPageRecord::pageSize, pageSize); }
RECERR L_PPGSetPageSize(LS_OBJID id, _LS_SIZE pageSize) { return Set(id, &PhysicalPageRecord::pageSize, pageSize); }
RECERR L_PPGGetMargin(LS_OBJID id, _LS_MARGIN* margin) { return Get(id, &PhysicalPageRecord::margin, margin); }
RECERR L_PPGSetMargin(LS_OBJID id, const _LS_MARGIN& margin) { return Set(id, &PhysicalPageRecord::margin, margin); }

RECERR L_PPGGetAlternatives(LS_OBJID id, const char16_t** alternatives, int32_t* count) {
  return GetArray(id, &PhysicalPageRecord::alternatives, alternatives, count);
}
RECERR L_PPGSetAlternatives(LS_OBJID id, const char16_t* alternatives, int32_t count) {
  return SetArray(id, &PhysicalPageRecord::alternatives, alternatives, count);
}

RECERR L_PPGGetLetters(LS_OBJID id, const _LS_LETTER** letters, int32_t* count) {
  return GetArray(id, &PhysicalPageRecord::letters, letters, count);
}
RECERR L_PPGSetLetters(LS_OBJID id, const _LS_LETTER* letters, int32_t count) {
  return SetArray(id, &PhysicalPageRecord::letters, letters, count);
}

RECERR L_PPGGetNumberOfLetters(LS_OBJID id, int32_t* count) {
  const _LS_LETTER* letters = nullptr;
  return L_PPGGetLetters(id, &letters, count);
}

RECERR L_PPGAddLetters(LS_OBJID id, const _LS_LETTER* letters, int32_t count) {
  return AppendLetters(id, L_OT_PHYSICALPAGE, letters, count);
}
RECERR L_PPGModifyLetters(LS_OBJID id, int32_t first, const _LS_LETTER* letters, int32_t count) {
  return OverwriteLetters(id, first, letters, count);
}

RECERR L_PPGDeleteLetters(LS_OBJID id, _LS_COUNTRANGE range) {
  return With<PhysicalPageRecord>(id, [&](PhysicalPageRecord& page) { return EraseLetters(page, range); });
}

LS_OBJID L_PPGAddPZone(LS_OBJID id) { return Add({id, L_OT_PHYSICALPAGE, Slot::Zones}, L_OT_PZONE); }
LS_OBJID L_PPGInsertPZone(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_PHYSICALPAGE, Slot::Zones}, after, L_OT_PZONE);
}
RECERR L_PPGInitPZoneIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_PHYSICALPAGE, Slot::Zones}, iterator, backwards);
}
RECERR L_PPGNextPZoneId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_PHYSICALPAGE, Slot::Zones}, iterator, next);
}

LS_OBJID L_PPGAddPFont(LS_OBJID id) { return Add({id, L_OT_PHYSICALPAGE, Slot::Fonts}, L_OT_PFONT); }
RECERR L_PPGInitPFontIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_PHYSICALPAGE, Slot::Fonts}, iterator, backwards);
}
RECERR L_PPGNextPFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_PHYSICALPAGE, Slot::Fonts}, iterator, next);
}

LS_OBJID L_PPGAddPImage(LS_OBJID id) { return Add({id, L_OT_PHYSICALPAGE, Slot::Images}, L_OT_PIMAGE); }
RECERR L_PPGInitPImageIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_PHYSICALPAGE, Slot::Images}, iterator, backwards);
}
RECERR L_PPGNextPImageId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_PHYSICALPAGE, Slot::Images}, iterator, next);
}

LS_OBJID L_PPGAddPRuleLine(LS_OBJID id) { return Add({id, L_OT_PHYSICALPAGE, Slot::RuleLines}, L_OT_PRULELINE); }
RECERR L_PPGInitPRuleLineIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_PHYSICALPAGE, Slot::RuleLines}, iterator, backwards);
}
RECERR L_PPGNextPRuleLineId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_PHYSICALPAGE, Slot::RuleLines}, iterator, next);
}

LS_OBJID L_PPGAddPFrame(LS_OBJID id) { return Add({id, L_OT_PHYSICALPAGE, Slot::Frames}, L_OT_PFRAME); }
RECERR L_PPGInitPFrameIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_PHYSICALPAGE, Slot::Frames}, iterator, backwards);
}
RECERR L_PPGNextPFrameId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_PHYSICALPAGE, Slot::Frames}, iterator, next);
}

LS_OBJID L_PPGAddPWordInfo(LS_OBJID id) { return Add({id, L_OT_PHYSICALPAGE, Slot::Words}, L_OT_PWORDINFO); }
RECERR L_PPGInitPWordInfoIterator(LS_OBJID id, L_ITERATOR iterator) {
  return Start({id, L_OT_PHYSICALPAGE, Slot::Words}, iterator);
}
RECERR L_PPGNextPWordInfoId(LS_OBJID id, LS_OBJID* next, _LS_COUNTRANGE* range) {
  return StepWithRange({id, L_OT_PHYSICALPAGE, Slot::Words}, nullptr, next, range);
}
