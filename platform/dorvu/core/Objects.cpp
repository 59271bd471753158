/*
 * Holds the process-wide store of objects by storage number, and makes the changes of structure.
 * Each reference is kept from both sides: a list holds the id, while the object's home names the
 * list that owns it and its referrers name the lists that link to it. Find and Require lead from
 * ids to objects, and Create, Move, Link, Unlink and Destroy update both sides together. Create
 * and Move finish their checks before they touch a list, so a thrown RECERR leaves the lists as
 * they were.
 */
#include "dorvu/core/Objects.h"

#include <limits>

#include "dorvu/Log.h"
#include "dorvu/core/ObjectTable.h"
#include "dorvu/records/All.h"

namespace dorvu {
namespace {

struct Section {
  Numbering numbering;
  ObjectTable objects;
};

struct Store {
  // Recursive, because locked calls run inside one another: AddWith holds it while Add locks
  // again.
  std::recursive_mutex mutex;
  std::unordered_map<uint16_t, Section> sections;
  uint16_t lastSection = 0;
};

// Never destroyed: other libraries close their objects while they are unloaded.
Store& TheStore() {
  static Store* const store = new Store;
  return *store;
}

// One for each thread. Only failures are written, so a later success does not clear it.
thread_local RECERR g_lastError = RECERR::Ok;

template <class Number>
Number TakeNext(Number& last) {
  // Throws at the maximum, since going round would give out used numbers again: for 16 bits,
  // 65,534 gives 65,535 and the next call fails.
  if (last == std::numeric_limits<Number>::max()) throw RECERR::CreateFailed;
  return ++last;
}

LS_OBJID NewId(const Object& owner, L_OBJTYPE type) {
  Numbering& numbering = NumberingOf(owner.id.sectionId);
  // A page opens a new page id and takes the root local id in it. Other objects share their
  // owner's page id.
  if (type == L_OT_PAGE) return {owner.id.sectionId, TakeNext(numbering.lastPage), kRootLocalId};
  // Starts at the page's own local id, 1, so the first object made on a page gets 2.
  uint32_t& last = numbering.lastLocalIds.try_emplace(owner.id.pageId, kRootLocalId).first->second;
  return {owner.id.sectionId, owner.id.pageId, TakeNext(last)};
}

IdList& ListWith(Object& owner, Slot slot, LS_OBJID after) {
  IdList& list = owner.lists[slot];
  if (after && !list.Contains(after)) throw RECERR::InvalidArgument;
  return list;
}

void TakeOut(const Place& place, LS_OBJID id) {
  if (Object* owner = Find(place.owner)) owner->lists[place.slot].Remove(id);
}

// Takes the object out of every list that refers to it, and its own lists out of the objects that they refer to.
void CutLinks(Object& object) {
  for (const Place& place : object.referrers) TakeOut(place, object.id);
  object.referrers.clear();
  for (const auto& [slot, list] : object.lists) {
    for (const LS_OBJID id : list.Ids()) {
      // For a member that the list owns this erases nothing, as ownership is kept in home and not
      // in referrers.
      if (Object* member = Find(id)) std::erase(member->referrers, Place{object.id, slot});
    }
  }
}

// An object counts as within itself.
bool IsWithin(const Object& object, const Object& ancestor) {
  for (const Object* step = &object; step; step = Find(step->home.owner)) {
    if (step == &ancestor) return true;
  }
  return false;
}

}  // namespace

std::recursive_mutex& StoreMutex() { return TheStore().mutex; }

RECERR Noted(RECERR result) {
  if (Failed(result)) g_lastError = result;
  return result;
}

Object* Find(LS_OBJID id) {
  const auto& sections = TheStore().sections;
  const auto section = sections.find(id.sectionId);
  return section == sections.end() ? nullptr : section->second.objects.Find(id);
}

Object* Find(LS_OBJID id, L_OBJTYPE type) {
  Object* object = Find(id);
  return object && object->objectType == type ? object : nullptr;
}

Object& Require(LS_OBJID id, L_OBJTYPE type) {
  Object* object = Find(id, type);
  if (!object) throw RECERR::InvalidObject;
  return *object;
}

Object* UnlessDeleted(LS_OBJID id, L_OBJTYPE type) {
  Object* object = Find(id);
  // A null id never was an object, so it does not pass for a deleted one and throws below.
  if (id && !object) return nullptr;
  if (!object || object->objectType != type) throw RECERR::InvalidObject;
  return object;
}

uint16_t OpenSection() {
  Store& store = TheStore();
  // With all 65,535 nonzero numbers taken, the loop below would never end.
  if (store.sections.size() == std::numeric_limits<uint16_t>::max()) throw RECERR::CreateFailed;
  do {
    ++store.lastSection;
  } while (store.lastSection == 0 || !store.sections.try_emplace(store.lastSection).second);
  return store.lastSection;
}

void CloseSection(uint16_t section) { TheStore().sections.erase(section); }

// Throws std::out_of_range for a storage that is not open, which Guarded reports as StoreError.
Numbering& NumberingOf(uint16_t section) { return TheStore().sections.at(section).numbering; }

Object& Register(LS_OBJID id, L_OBJTYPE type) {
  std::unique_ptr<Object> object;
  AllRecords::Visit(type, [&]<class Record>(std::type_identity<Record>) { object = std::make_unique<Record>(); });
  // Visit made nothing, so the type is unknown.
  if (!object) throw RECERR::CreateFailed;
  object->id = id;
  object->objectType = type;
  Object* added = TheStore().sections.at(id.sectionId).objects.Add(std::move(object));
  if (!added) throw RECERR::CreateFailed;
  return *added;
}

Object& Create(Object& owner, Slot slot, LS_OBJID after, L_OBJTYPE type) {
  IdList& list = ListWith(owner, slot, after);
  // Comes before the list is changed: if the object cannot be registered, no id without an object
  // is left in the list.
  Object& object = Register(NewId(owner, type), type);
  list.Insert(after, object.id);
  object.home = {owner.id, slot};
  return object;
}

void Move(Object& object, Object& owner, Slot slot, LS_OBJID after) {
  IdList& list = ListWith(owner, slot, after);
  // An object moved below itself would be cut off from its page, and walks up through home would
  // never end.
  if (IsWithin(owner, object)) throw RECERR::InvalidArgument;
  // Already in its place. Going on would take out the very id that Insert needs as `after`.
  if (after == object.id) return;
  TakeOut(object.home, object.id);
  list.Insert(after, object.id);
  object.home = {owner.id, slot};
}

void Link(Object& owner, Slot slot, LS_OBJID after, Object& member) {
  IdList& list = ListWith(owner, slot, after);
  // Also true of a member that the list owns, which so never gets a link beside its ownership.
  if (list.Contains(member.id)) return;
  member.referrers.push_back({owner.id, slot});
  list.Insert(after, member.id);
}

void Unlink(Object& owner, Slot slot, Object& member) {
  // Without a referrer the member may be one that the list owns. Removing it would leave its home
  // naming a list that lacks it.
  if (std::erase(member.referrers, Place{owner.id, slot}) != 0) owner.lists[slot].Remove(member.id);
}

void Destroy(Object& object) {
  // Collected first, because the search goes through the lists that the next steps change.
  const std::vector<Object*> doomed = Subtree(object);
  TakeOut(object.home, object.id);
  for (Object* each : doomed) CutLinks(*each);
  // A second pass, so that CutLinks can still find the other objects by id. The argument itself is
  // gone afterwards.
  for (const Object* each : doomed) {
    const LS_OBJID id = each->id;
    TheStore().sections.at(id.sectionId).objects.Remove(id);
  }
}

// Corrects only the side of the other storages. The subtree keeps its own entries for those links,
// so it should be destroyed next.
void CutLinksToOtherStorages(Object& root) {
  const auto isElsewhere = [section = root.id.sectionId](LS_OBJID id) { return id.sectionId != section; };
  for (Object* object : Subtree(root)) {
    for (const Place& place : object->referrers) {
      if (isElsewhere(place.owner)) TakeOut(place, object->id);
    }
    for (const auto& [slot, list] : object->lists) {
      for (const LS_OBJID id : list.Ids()) {
        Object* member = isElsewhere(id) ? Find(id) : nullptr;
        if (member) std::erase(member->referrers, Place{object->id, slot});
      }
    }
  }
}

std::vector<Object*> Subtree(Object& root) {
  std::vector<Object*> objects{&root};
  // Goes by index, because push_back may reallocate the vector while it is walked.
  for (size_t i = 0; i < objects.size(); ++i) {
    const Object& owner = *objects[i];
    for (const auto& [slot, list] : owner.lists) {
      for (const LS_OBJID id : list.Ids()) {
        Object* member = Find(id);
        // Home tells owned members from linked ones. Following links could leave the subtree or go
        // round for ever.
        if (member && member->home == Place{owner.id, slot}) objects.push_back(member);
      }
    }
  }
  return objects;
}

}  // namespace dorvu

// Needs no lock, since the value belongs to the calling thread.
RECERR L_GetLastError() { return dorvu::g_lastError; }
