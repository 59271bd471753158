/*
 * Reads and writes single fields of a field code's record, looked up by id in each call, with
 * nothing kept here in between.
 */
#include "dorvu/FieldCode.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/FieldCode.h"

using namespace dorvu;

RECERR L_LFCOpenLFieldCode(LS_OBJID id) { return Open(id, L_OT_LFIELDCODE); }
RECERR L_LFCCloseLFieldCode(LS_OBJID id) { return Close(id, L_OT_LFIELDCODE); }
RECERR L_LFCDeleteLFieldCode(LS_OBJID id) { return Delete(id, L_OT_LFIELDCODE); }

RECERR L_LFCGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &FieldCodeRecord::range, range); }
// Range, type and parameter are separate fields set by separate calls, so a change that involves
// several takes several calls, and a reader may see the state between them.
RECERR L_LFCSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &FieldCodeRecord::range, range); }

RECERR L_LFCGetType(LS_OBJID id, _LE_FIELDCODETYPE* type) { return Get(id, &FieldCodeRecord::type, type); }
RECERR L_LFCSetType(LS_OBJID id, _LE_FIELDCODETYPE type) { return Set(id, &FieldCodeRecord::type, type); }
RECERR L_LFCGetIntParam1(LS_OBJID id, int32_t* intParam1) { return Get(id, &FieldCodeRecord::intParam1, intParam1); }
RECERR L_LFCSetIntParam1(LS_OBJID id, int32_t intParam1) { return Set(id, &FieldCodeRecord::intParam1, intParam1); }
