// A running header or footer of a document: the article with its content and the pages that show it.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_DHFOpenHdrFooter(LS_OBJID id);
DORVU_API RECERR L_DHFCloseHdrFooter(LS_OBJID id);
DORVU_API RECERR L_DHFDeleteHdrFooter(LS_OBJID id);

DORVU_API RECERR L_DHFGetType(LS_OBJID id, _LE_HDRFOOTYPE* type);
DORVU_API RECERR L_DHFGetLArticleId(LS_OBJID id, LS_OBJID* article);
DORVU_API RECERR L_DHFSetLArticleId(LS_OBJID id, LS_OBJID article);
DORVU_API RECERR L_DHFGetWhereVisible(LS_OBJID id, uint32_t* whereVisible);
DORVU_API RECERR L_DHFSetWhereVisible(LS_OBJID id, uint32_t whereVisible);
DORVU_API RECERR L_DHFGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_DHFSetShape(LS_OBJID id, const _LS_SHAPE& shape);

DORVU_API RECERR L_DHFAddLLogicalPage(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_DHFDeleteLLogicalPageId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_DHFInitLLogicalPageIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DHFNextLLogicalPageId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);
