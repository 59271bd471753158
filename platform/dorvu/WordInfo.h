// What recognition knows of one word, with its alternative readings.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_PWIOpenPWordInfo(LS_OBJID id);
DORVU_API RECERR L_PWIClosePWordInfo(LS_OBJID id);
DORVU_API RECERR L_PWIDeletePWordInfo(LS_OBJID id);

DORVU_API RECERR L_PWIGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_PWISetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_PWIGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_PWISetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_PWIGetFlags(LS_OBJID id, uint32_t* flags);
DORVU_API RECERR L_PWISetFlags(LS_OBJID id, uint32_t flags);

DORVU_API RECERR L_PWIAddAlternativeWord(LS_OBJID id, const char16_t* word);
DORVU_API RECERR L_PWIDeleteAllAlternativeWord(LS_OBJID id);
DORVU_API RECERR L_PWIInitAlternativeWordIterator(LS_OBJID id);
// Null after the last.
DORVU_API RECERR L_PWINextAlternativeWord(LS_OBJID id, const char16_t** word);
