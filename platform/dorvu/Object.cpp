/*
 * Answers questions about an id of whatever kind by finding its object in the shared store. The
 * validity test rests on the type lookup, and both tab setters go through one helper.
 */
#include "dorvu/Object.h"

#include "dorvu/core/Attributes.h"

using namespace dorvu;

namespace {

// `end` picks which link of the chain is written. An object without a tab order is refused like a
// missing one.
RECERR SetTab(LS_OBJID id, LS_OBJID Chain::*end, LS_OBJID other) {
  return Guarded([&] {
    Object* object = Find(id);
    return object && object->TabOrder() ? Keep(object->TabOrder()->*end, other) : RECERR::InvalidObject;
  });
}

}  // namespace

L_OBJTYPE L_GetObjType(LS_OBJID id) {
  const std::lock_guard lock(StoreMutex());
  const Object* object = Find(id);
  return object ? object->objectType : L_OT_NONE;
}

bool L_IsValidObj(LS_OBJID id) { return L_GetObjType(id) != L_OT_NONE; }

RECERR L_LOGetParentId(LS_OBJID id, LS_OBJID* parent) {
  // Cleared before the lookup, so a failure leaves the null id.
  if (parent) *parent = L_NULL_ID;
  return Guarded([&] {
    const Object* object = Find(id);
    return object ? Give(object->home.owner, parent) : RECERR::InvalidObject;
  });
}

int32_t L_GetOpenCount(LS_OBJID id) {
  const std::lock_guard lock(StoreMutex());
  const Object* object = Find(id);
  return object ? object->openCount : 0;
}

RECERR L_LSetNextTab(LS_OBJID id, LS_OBJID next) { return SetTab(id, &Chain::next, next); }

RECERR L_LSetPrevTab(LS_OBJID id, LS_OBJID previous) { return SetTab(id, &Chain::previous, previous); }
