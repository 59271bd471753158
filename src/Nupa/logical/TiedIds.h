// Document-level objects keep the ids tied to them twice: as their users want them, and as the store holds them.
#pragma once

#include <set>

#include "Nupa/base/StoreCall.h"

using TiedIds = std::set<LS_OBJID>;

// Calls `tie` for each id that only `current` has and `untie` for each that only `stored` has, in id order. Afterwards
// the two are equal.
template <class Tie, class Untie>
void SyncTiedIds(const TiedIds& current, TiedIds& saved, Tie tie, Untie untie) {
  TiedIds all = current;
  all.insert(saved.begin(), saved.end());
  for (const LS_OBJID& id : all) {
    if (!saved.contains(id)) tie(id);
    if (!current.contains(id)) untie(id);
  }
  saved = current;
}

TiedIds TiedIdsOf(const std::vector<TypedObjId>& objects);
// Forgets the ids whose objects no longer exist.
void DropDeletedIds(TiedIds& ids);
