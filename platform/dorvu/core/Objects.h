// The table of all live objects, and the changes of structure that keep it consistent. Except for `Guarded` and
// `With`, which take it, everything here needs the store's lock.
#pragma once

#include <mutex>

#include "dorvu/core/Record.h"

namespace dorvu {

// The local id of a storage, and of a page.
constexpr uint32_t kRootLocalId = 1;

// The last numbers given out in one storage.
struct Numbering {
  uint16_t lastPage = 0;
  std::map<uint16_t, uint32_t> lastLocalIds;  // by page
};

std::recursive_mutex& StoreMutex();

// Keeps a failure for L_GetLastError, and passes the code on.
RECERR Noted(RECERR result);

// Runs a call under the store's lock, and lets no exception out of it.
RECERR Guarded(auto call) {
  try {
    const std::lock_guard lock(StoreMutex());
    return Noted(call());
  } catch (RECERR code) {
    return Noted(code);
  } catch (const std::exception&) {
    return Noted(RECERR::StoreError);
  }
}

Object* Find(LS_OBJID id);
Object* Find(LS_OBJID id, L_OBJTYPE type);

template <class Record>
Record* Find(LS_OBJID id) {
  return static_cast<Record*>(Find(id, Record::kType));
}

// Throws InvalidObject if there is none.
Object& Require(LS_OBJID id, L_OBJTYPE type);

template <class Record>
Record& Require(LS_OBJID id) {
  return static_cast<Record&>(Require(id, Record::kType));
}

inline bool IsDeleted(LS_OBJID id) { return id && !Find(id); }

// Null if the object was deleted; else as Require.
Object* UnlessDeleted(LS_OBJID id, L_OBJTYPE type);

template <class Record>
RECERR With(LS_OBJID id, auto call) {
  return Guarded([&] { return call(Require<Record>(id)); });
}

// For the step of an iterator, which succeeds on a deleted object.
template <class Record>
RECERR WhileAlive(LS_OBJID id, auto call) {
  return Guarded([&] {
    Object* object = UnlessDeleted(id, Record::kType);
    return object ? call(static_cast<Record&>(*object)) : RECERR::Ok;
  });
}

// For the calls that return an id: `make` gives the object, which is then open. Null on failure.
LS_OBJID Opened(auto make) {
  LS_OBJID id;
  Guarded([&] {
    Object& object = make();
    ++object.openCount;
    id = object.id;
    return RECERR::Ok;
  });
  return id;
}

// Takes a storage number that is free. The numbers go round, so one comes back only after 65,535 others.
uint16_t OpenSection();
// Destroys all the objects of the storage.
void CloseSection(uint16_t section);
Numbering& NumberingOf(uint16_t section);

// An object that is in no list yet. Throws if the id is taken or the type unknown.
Object& Register(LS_OBJID id, L_OBJTYPE type);

// In these three, `after` is null (first) or must be in the list, else they throw InvalidArgument.
Object& Create(Object& owner, Slot slot, LS_OBJID after, L_OBJTYPE type);
void Move(Object& object, Object& owner, Slot slot, LS_OBJID after);
void Link(Object& owner, Slot slot, LS_OBJID after, Object& member);

void Unlink(Object& owner, Slot slot, Object& member);
void Destroy(Object& object);
// Cuts the links between the object's subtree and the objects of other storages, which outlive it.
void CutLinksToOtherStorages(Object& root);

// The object and all that it owns, each owner before what it owns.
std::vector<Object*> Subtree(Object& root);

// A layer of the page that the object is on, or null.
template <class Record>
Record* LayerOf(const Object& object) {
  Object* page = Find({object.id.sectionId, object.id.pageId, kRootLocalId});
  const Slot slot = Record::kType == L_OT_PHYSICALPAGE ? Slot::PhysicalLayer : Slot::LogicalLayer;
  return page ? Find<Record>(page->lists[slot].First()) : nullptr;
}

}  // namespace dorvu
