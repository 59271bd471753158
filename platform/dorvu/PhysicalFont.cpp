/*
 * Gives access to a measured font by id: its life cycle, its measures, its scale and its name.
 * Each call names the expected object type or one field of the record and leaves the work to
 * shared helpers.
 */
#include "dorvu/PhysicalFont.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/PhysicalFont.h"

using namespace dorvu;

RECERR L_PFOpenPFont(LS_OBJID id) { return Open(id, L_OT_PFONT); }
RECERR L_PFClosePFont(LS_OBJID id) { return Close(id, L_OT_PFONT); }
RECERR L_PFDeletePFont(LS_OBJID id) { return Delete(id, L_OT_PFONT); }

RECERR L_PFGetPFont(LS_OBJID id, _LS_PFONT* measures) { return Get(id, &PhysicalFontRecord::measures, measures); }
RECERR L_PFSetPFont(LS_OBJID id, const _LS_PFONT& measures) { return Set(id, &PhysicalFontRecord::measures, measures); }
RECERR L_PFGetScale(LS_OBJID id, int32_t* scale) { return Get(id, &PhysicalFontRecord::scale, scale); }
RECERR L_PFSetScale(LS_OBJID id, int32_t scale) { return Set(id, &PhysicalFontRecord::scale, scale); }
// Yields a pointer to the name and fills no buffer of the caller's.
RECERR L_PFGetFontName(LS_OBJID id, const char16_t** name) { return Get(id, &PhysicalFontRecord::name, name); }
RECERR L_PFSetFontName(LS_OBJID id, const char16_t* name) { return Set(id, &PhysicalFontRecord::name, name); }
