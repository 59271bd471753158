/*
 * Resolves a ListRef to its owner's list under the store's lock and passes the change on to the
 * functions that keep lists and back references consistent. Errors are thrown as RECERR on the
 * way; Guarded turns them into the result, and Opened into a null id. The lock is recursive, so
 * calls here can be built from one another, as AddLink and StepWithRange are. Save and InsertSaved
 * form a move in two steps, which must run on the same thread.
 */
#include "dorvu/core/Lists.h"

#include "dorvu/core/Attributes.h"

namespace dorvu {
namespace {

LS_OBJID& Saved(L_OBJTYPE type) {
  // Indexed by type, so L_OT_LFILLGRAPHICS is the highest value that `type` may have.
  thread_local std::array<LS_OBJID, L_OT_LFILLGRAPHICS + 1> saved;
  return saved[type];
}

Object& OwnerOf(const ListRef& list) { return Require(list.owner, list.ownerType); }

IdList& IdsOf(const ListRef& list) { return OwnerOf(list).lists[list.slot]; }

Object& MemberOf(const ListRef& list, LS_OBJID id) {
  if (!IdsOf(list).Contains(id)) throw RECERR::InvalidObject;
  // Destroy takes an object out of its lists before the table drops it, so a listed id can be
  // dereferenced.
  return *Find(id);
}

RECERR OkIf(bool done) { return done ? RECERR::Ok : RECERR::InvalidArgument; }

}  // namespace

RECERR Open(LS_OBJID id, L_OBJTYPE type) {
  return Guarded([&] {
    ++Require(id, type).openCount;
    return RECERR::Ok;
  });
}

RECERR Close(LS_OBJID id, L_OBJTYPE type) {
  return Guarded([&] {
    // Closing a deleted object succeeds, so handles may be closed after their page is gone. A null
    // id or a wrong type still fails.
    Object* object = UnlessDeleted(id, type);
    if (object && object->openCount > 0) --object->openCount;
    return RECERR::Ok;
  });
}

RECERR Delete(LS_OBJID id, L_OBJTYPE type) {
  return Guarded([&] {
    Destroy(Require(id, type));
    return RECERR::Ok;
  });
}

LS_OBJID Add(const ListRef& list, L_OBJTYPE type) {
  return Opened([&]() -> Object& {
    Object& owner = OwnerOf(list);
    // In an empty list Last is null, which Create takes as the first place.
    return Create(owner, list.slot, owner.lists[list.slot].Last(), type);
  });
}

LS_OBJID Insert(const ListRef& list, LS_OBJID after, L_OBJTYPE type) {
  return Opened([&]() -> Object& { return Create(OwnerOf(list), list.slot, after, type); });
}

RECERR DeleteMember(const ListRef& list, LS_OBJID member) {
  return Guarded([&] {
    Destroy(MemberOf(list, member));
    return RECERR::Ok;
  });
}

RECERR MoveMember(const ListRef& list, LS_OBJID member, LS_OBJID after) {
  return Guarded([&] {
    Move(MemberOf(list, member), OwnerOf(list), list.slot, after);
    return RECERR::Ok;
  });
}

RECERR SwapMembers(const ListRef& list, LS_OBJID first, LS_OBJID second) {
  return Guarded([&] {
    // Both ids are checked as members before Swap runs.
    IdsOf(list).Swap(MemberOf(list, first).id, MemberOf(list, second).id);
    return RECERR::Ok;
  });
}

LS_OBJID AddSole(const ListRef& list, L_OBJTYPE type) {
  return Opened([&]() -> Object& {
    // The list already has its one member.
    if (IdsOf(list).First()) throw RECERR::CreateFailed;
    return Create(OwnerOf(list), list.slot, L_NULL_ID, type);
  });
}

LS_OBJID ReplaceSole(const ListRef& list, L_OBJTYPE type) {
  return Opened([&]() -> Object& {
    Object* old = Find(IdsOf(list).First());
    // Created before the old member goes, so that a failure here leaves the old one in place.
    // `old` stays valid, because the table holds objects by pointer.
    Object& created = Create(OwnerOf(list), list.slot, L_NULL_ID, type);
    if (old) Destroy(*old);
    return created;
  });
}

RECERR GetSole(const ListRef& list, LS_OBJID* member) {
  // Cleared before anything can fail, so the caller never reads a stale id.
  if (member) *member = L_NULL_ID;
  return Guarded([&] { return Give(IdsOf(list).First(), member); });
}

RECERR Save(LS_OBJID id, L_OBJTYPE type) {
  // A failed Save must not leave an earlier object to be moved in this one's place.
  Saved(type) = L_NULL_ID;
  return Guarded([&] { return Keep(Saved(type), Require(id, type).id); });
}

RECERR InsertSaved(const ListRef& list, LS_OBJID after, L_OBJTYPE type) {
  return Guarded([&] {
    Object& object = Require(Saved(type), type);
    Object& owner = OwnerOf(list);
    // Its id, its ranges and its fonts all belong to its page.
    if (object.id.sectionId != owner.id.sectionId || object.id.pageId != owner.id.pageId) return RECERR::NotSupported;
    Move(object, owner, list.slot, after);
    // Forgotten only after the move has succeeded, so a refused insert can be tried again
    // elsewhere.
    return Keep(Saved(type), L_NULL_ID);
  });
}

// Children is also the answer when nothing is remembered or the object was deleted since.
Slot SavedSlot(L_OBJTYPE type) {
  const std::lock_guard lock(StoreMutex());
  const Object* object = Find(Saved(type));
  return object ? object->home.slot : Slot::Children;
}

RECERR AddLink(const ListRef& list, LS_OBJID member, L_OBJTYPE type) {
  // The outer lock keeps the last member in place until InsertLink has used it.
  return Guarded([&] { return InsertLink(list, IdsOf(list).Last(), member, type); });
}

// A member that the list already has stays where it is, and the call succeeds.
RECERR InsertLink(const ListRef& list, LS_OBJID after, LS_OBJID member, L_OBJTYPE type) {
  return Guarded([&] {
    if (member.sectionId != list.owner.sectionId) return RECERR::InvalidObject;
    Link(OwnerOf(list), list.slot, after, Require(member, type));
    return RECERR::Ok;
  });
}

// Succeeds without a change if the list has no such link. A member that the list owns is not taken
// out.
RECERR RemoveLink(const ListRef& list, LS_OBJID member, L_OBJTYPE type) {
  return Guarded([&] {
    Unlink(OwnerOf(list), list.slot, Require(member, type));
    return RECERR::Ok;
  });
}

RECERR Count(const ListRef& list, int32_t* count) {
  return Guarded([&] { return Give(CountOf(IdsOf(list).Ids()), count); });
}

RECERR CreateCursor(const ListRef& list, L_ITERATOR* iterator) {
  if (!iterator) return Noted(RECERR::InvalidArgument);
  *iterator = nullptr;
  return Guarded([&] { return Give(IdsOf(list).CreateCursor(), iterator); });
}

RECERR DeleteCursor(const ListRef& list, L_ITERATOR iterator) {
  // The deleted owner is tested first, because IdsOf would throw for it. Its cursors went with its
  // lists, so there is nothing left to do.
  return Guarded([&] { return OkIf(IsDeleted(list.owner) || IdsOf(list).DeleteCursor(iterator)); });
}

RECERR Start(const ListRef& list, L_ITERATOR iterator, bool backwards) {
  // Unlike Step, this fails if the owner was deleted.
  return Guarded([&] { return OkIf(IdsOf(list).Start(iterator, backwards)); });
}

RECERR Step(const ListRef& list, L_ITERATOR iterator, LS_OBJID* next, L_OBJTYPE* type) {
  if (type) *type = L_OT_NONE;
  if (!next) return Noted(RECERR::InvalidArgument);
  *next = L_NULL_ID;
  return Guarded([&] {
    // The owner is looked up once a step: a walk makes one step for every member.
    Object* owner = Find(list.owner);
    // The walk ends as at the end of a list, with a null id and Ok, so a loop may delete the owner
    // on its way.
    if (list.owner && !owner) return RECERR::Ok;  // deleted
    if (!owner || owner->objectType != list.ownerType) throw RECERR::InvalidObject;
    if (!owner->lists[list.slot].Step(iterator, *next)) return RECERR::InvalidArgument;
    if (type && *next) *type = Find(*next)->objectType;
    return RECERR::Ok;
  });
}

RECERR StepWithRange(const ListRef& list, L_ITERATOR iterator, LS_OBJID* next, _LS_COUNTRANGE* range) {
  // Held over the step and the lookups, so that no other thread can delete the member in between.
  const std::lock_guard lock(StoreMutex());
  const RECERR result = Step(list, iterator, next);
  if (Failed(result) || !*next || !range) return result;
  const _LS_COUNTRANGE* own = Find(*next)->LetterRange();
  // If the owner's letters start at 100, a member at {103,107} is given as {3,7}.
  const _LS_COUNTRANGE* region = OwnerOf(list).LetterRange();
  *range = own ? Shifted(*own, region ? -region->low : 0) : kNoRange;
  return result;
}

}  // namespace dorvu
