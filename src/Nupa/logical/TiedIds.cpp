/*
 * Reduces typed objects to a sorted set of ids without duplicates, and clears such a set of ids
 * that no longer name a valid object.
 */
#include "Nupa/logical/TiedIds.h"

#include "dorvu/Object.h"

TiedIds TiedIdsOf(const std::vector<TypedObjId>& objects) {
  TiedIds ids;
  for (const TypedObjId& object : objects) ids.insert(object.id);
  return ids;
}

void DropDeletedIds(TiedIds& ids) {
  std::erase_if(ids, [](LS_OBJID id) { return !L_IsValidObj(id); });
}
