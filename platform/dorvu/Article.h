// An article: groups and further articles in reading order.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LARTOpenLArticle(LS_OBJID id);
DORVU_API RECERR L_LARTCloseLArticle(LS_OBJID id);
DORVU_API RECERR L_LARTDeleteLArticle(LS_OBJID id);
DORVU_API RECERR L_LARTSave(LS_OBJID id);

DORVU_API LS_OBJID L_LARTAddLArticle(LS_OBJID id);
DORVU_API LS_OBJID L_LARTInsertlArticle(LS_OBJID id, LS_OBJID after);
// Gives back a result code and no id, unlike L_LARTInsertlArticle.
DORVU_API RECERR L_LARTInsertThisLArticle(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LARTAddLGroup(LS_OBJID id);
DORVU_API LS_OBJID L_LARTInsertLGroup(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LARTInsertThisLGroup(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LARTGetNumberOfLGrouplike(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_LARTInitLGrouplikeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
// The type tells a group from a nested article, as both come mixed from one walk. Pass the
// iterator the walk was started with; leaving it out of both calls matches too, since both
// defaults are null.
DORVU_API RECERR L_LARTNextLGrouplikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
