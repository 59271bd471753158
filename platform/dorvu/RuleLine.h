// A rule line of the layout. It refers to the physical lines that it was made of.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LRLOpenLRuleLine(LS_OBJID id);
DORVU_API RECERR L_LRLCloseLRuleLine(LS_OBJID id);
DORVU_API RECERR L_LRLDeleteLRuleLine(LS_OBJID id);
DORVU_API RECERR L_LRLSave(LS_OBJID id);

DORVU_API RECERR L_LRLGetLineAttr(LS_OBJID id, _LS_LINEATTR* attributes);
DORVU_API RECERR L_LRLSetLineAttr(LS_OBJID id, const _LS_LINEATTR& attributes);
DORVU_API RECERR L_LRLGetPosition(LS_OBJID id, tagPOINT* start, tagPOINT* end);
DORVU_API RECERR L_LRLSetPosition(LS_OBJID id, tagPOINT start, tagPOINT end);
DORVU_API RECERR L_LRLGetStatus(LS_OBJID id, uint32_t* status);
DORVU_API RECERR L_LRLSetStatus(LS_OBJID id, uint32_t status);
DORVU_API RECERR L_LRLGetAnchor(LS_OBJID id, _LS_ANCHOR* anchor);
DORVU_API RECERR L_LRLSetAnchor(LS_OBJID id, const _LS_ANCHOR& anchor);

DORVU_API RECERR L_LRLAddPRuleLine(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LRLInitPRuleLineIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LRLNextPRuleLine(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);
