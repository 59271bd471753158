// A box that recognition found on the page. Frames nest.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_PFROpenPFrame(LS_OBJID id);
DORVU_API RECERR L_PFRClosePFrame(LS_OBJID id);

DORVU_API RECERR L_PFRGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_PFRSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_PFRGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_PFRSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_PFRGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_PFRSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);
DORVU_API RECERR L_PFRGetFrameType(LS_OBJID id, _LE_FRAMETYPE* frameType);
DORVU_API RECERR L_PFRSetFrameType(LS_OBJID id, _LE_FRAMETYPE frameType);

DORVU_API LS_OBJID L_PFRAddPFrame(LS_OBJID id);
DORVU_API RECERR L_PFRInitPFrameIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_PFRNextPFrameId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);
