/*
 * Gives access to the range, URL and target of a cross reference. The target is more than a stored
 * id: it is also linked to the object it names, so L_LCRSetObjectId has to change link and id
 * together.
 */
#include "dorvu/CrossRef.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/CrossRef.h"

using namespace dorvu;

RECERR L_LCROpenLCrossRef(LS_OBJID id) { return Open(id, L_OT_LCROSSREF); }
RECERR L_LCRCloseLCrossRef(LS_OBJID id) { return Close(id, L_OT_LCROSSREF); }
RECERR L_LCRDeleteLCrossRef(LS_OBJID id) { return Delete(id, L_OT_LCROSSREF); }

RECERR L_LCRGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &CrossRefRecord::range, range); }
RECERR L_LCRSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &CrossRefRecord::range, range); }

RECERR L_LCRGetURL(LS_OBJID id, const char16_t** url) { return Get(id, &CrossRefRecord::url, url); }
RECERR L_LCRSetURL(LS_OBJID id, const char16_t* url) { return Set(id, &CrossRefRecord::url, url); }
RECERR L_LCRGetObjectId(LS_OBJID id, LS_OBJID* target) { return Get(id, &CrossRefRecord::target, target); }

RECERR L_LCRSetObjectId(LS_OBJID id, LS_OBJID target) {
  return With<CrossRefRecord>(id, [&](CrossRefRecord& crossRef) {
    // The old target is unlinked first, while crossRef.target still holds its id; after Keep that
    // id is gone.
    if (Object* old = Find(crossRef.target)) Unlink(crossRef, Slot::Target, *old);
    if (Object* object = Find(target)) Link(crossRef, Slot::Target, L_NULL_ID, *object);
    // The id is kept even if Find has no object for it; then there is just no link.
    return Keep(crossRef.target, target);
  });
}
