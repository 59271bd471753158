// The physical layer of a page: its letters, and the objects that recognition found.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_PPGOpenLPhysicalPage(LS_OBJID id);
DORVU_API RECERR L_PPGCloseLPhysicalPage(LS_OBJID id);
DORVU_API RECERR L_PPGDeleteLPhysicalPage(LS_OBJID id);

DORVU_API RECERR L_PPGGetPageSize(LS_OBJID id, _LS_SIZE* pageSize);
DORVU_API RECERR L_PPGSetPageSize(LS_OBJID id, _LS_SIZE pageSize);
DORVU_API RECERR L_PPGGetMargin(LS_OBJID id, _LS_MARGIN* margin);
DORVU_API RECERR L_PPGSetMargin(LS_OBJID id, const _LS_MARGIN& margin);

DORVU_API RECERR L_PPGGetAlternatives(LS_OBJID id, const char16_t** alternatives, int32_t* count);
DORVU_API RECERR L_PPGSetAlternatives(LS_OBJID id, const char16_t* alternatives, int32_t count);

DORVU_API RECERR L_PPGGetLetters(LS_OBJID id, const _LS_LETTER** letters, int32_t* count);
DORVU_API RECERR L_PPGSetLetters(LS_OBJID id, const _LS_LETTER* letters, int32_t count);
DORVU_API RECERR L_PPGGetNumberOfLetters(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_PPGAddLetters(LS_OBJID id, const _LS_LETTER* letters, int32_t count);
DORVU_API RECERR L_PPGModifyLetters(LS_OBJID id, int32_t first, const _LS_LETTER* letters, int32_t count);
// Shifts and clips every range and format span of the page.
DORVU_API RECERR L_PPGDeleteLetters(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API LS_OBJID L_PPGAddPZone(LS_OBJID id);
DORVU_API LS_OBJID L_PPGInsertPZone(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_PPGInitPZoneIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_PPGNextPZoneId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_PPGAddPFont(LS_OBJID id);
DORVU_API RECERR L_PPGInitPFontIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_PPGNextPFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_PPGAddPImage(LS_OBJID id);
DORVU_API RECERR L_PPGInitPImageIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_PPGNextPImageId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_PPGAddPRuleLine(LS_OBJID id);
DORVU_API RECERR L_PPGInitPRuleLineIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_PPGNextPRuleLineId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_PPGAddPFrame(LS_OBJID id);
DORVU_API RECERR L_PPGInitPFrameIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_PPGNextPFrameId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_PPGAddPWordInfo(LS_OBJID id);
DORVU_API RECERR L_PPGInitPWordInfoIterator(LS_OBJID id, L_ITERATOR iterator = nullptr);
DORVU_API RECERR L_PPGNextPWordInfoId(LS_OBJID id, LS_OBJID* next, _LS_COUNTRANGE* range);
