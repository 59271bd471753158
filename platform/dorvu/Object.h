// What can be asked of an object of any kind.
//
// Rules that hold for all the kinds:
// - A call on a null or deleted id, or on an object of another kind, fails and changes nothing. But closing a deleted
//   object succeeds, and so does stepping its iterator, which gives the null id.
// - Opens and closes are counted and never gate access. Add, Insert and Merge return the new object open, or the null
//   id. Inserting after the null id means first.
// - A move is a Save, which only remembers the object for this thread, and an InsertThis on the same page.
// - A Next call gives the null id at the end and on failure. A cursor points at the element it will give next, so the
//   one it just gave may be moved or deleted.
// - Deleting an object deletes what it owns and takes it out of the lists that refer to it.
#pragma once

#include "dorvu/Types.h"

// L_OT_NONE for a null or deleted id.
DORVU_API L_OBJTYPE L_GetObjType(LS_OBJID id);
DORVU_API bool L_IsValidObj(LS_OBJID id);

// The owner; null for a storage and for the page of a page file.
DORVU_API RECERR L_LOGetParentId(LS_OBJID id, LS_OBJID* parent);

// The opens that have not been closed yet.
DORVU_API int32_t L_GetOpenCount(LS_OBJID id);

// The tab order of tables, form groups and form fields.
DORVU_API RECERR L_LSetNextTab(LS_OBJID id, LS_OBJID next);
DORVU_API RECERR L_LSetPrevTab(LS_OBJID id, LS_OBJID previous);
