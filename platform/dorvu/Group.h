// A step of the reading order. In one list it owns its subgroups and refers to paragraphs, pictures and tables.
// Adding a member again, or removing what is no member, changes nothing.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LGOpenLGroup(LS_OBJID id);
DORVU_API RECERR L_LGCloseLGroup(LS_OBJID id);
DORVU_API RECERR L_LGDeleteLGroup(LS_OBJID id);
DORVU_API RECERR L_LGSave(LS_OBJID id);

DORVU_API RECERR L_LGGetType(LS_OBJID id, _LE_GROUPTYPE* type);
DORVU_API RECERR L_LGSetType(LS_OBJID id, _LE_GROUPTYPE type);
DORVU_API RECERR L_LGGetLevel(LS_OBJID id, int32_t* level);
DORVU_API RECERR L_LGSetLevel(LS_OBJID id, int32_t level);

DORVU_API LS_OBJID L_LGAddLGroup(LS_OBJID id);
DORVU_API LS_OBJID L_LGInsertLGroup(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LGInsertThisLGroup(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LGAddLParaId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LGInsertLParaId(LS_OBJID id, LS_OBJID after, LS_OBJID member);
DORVU_API RECERR L_LGDeleteLParaId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LGAddLPictureId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LGInsertLPictureId(LS_OBJID id, LS_OBJID after, LS_OBJID member);
DORVU_API RECERR L_LGDeleteLPictureId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LGAddLTableId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LGInsertLTableId(LS_OBJID id, LS_OBJID after, LS_OBJID member);
DORVU_API RECERR L_LGDeleteLTableId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LGGetNumberOfLGrouplike(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_LGInitLGrouplikeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LGNextLGrouplikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
