// The structural calls that all kinds share, each complete with its lock and its checks.
#pragma once

#include "dorvu/core/Objects.h"

namespace dorvu {

// A list as a caller names it: the owner, the type that the owner must have, and which of its lists.
struct ListRef {
  LS_OBJID owner;
  L_OBJTYPE ownerType = L_OT_NONE;
  Slot slot = Slot::Children;
};

RECERR Open(LS_OBJID id, L_OBJTYPE type);
RECERR Close(LS_OBJID id, L_OBJTYPE type);
RECERR Delete(LS_OBJID id, L_OBJTYPE type);

// Owned members.
LS_OBJID Add(const ListRef& list, L_OBJTYPE type);
LS_OBJID Insert(const ListRef& list, LS_OBJID after, L_OBJTYPE type);
RECERR DeleteMember(const ListRef& list, LS_OBJID member);
RECERR MoveMember(const ListRef& list, LS_OBJID member, LS_OBJID after);
RECERR SwapMembers(const ListRef& list, LS_OBJID first, LS_OBJID second);

// Adds a member that has one field set from the start.
template <class Record, class Field>
LS_OBJID AddWith(const ListRef& list, Field Record::*field, const Field& value) {
  const std::lock_guard lock(StoreMutex());
  const LS_OBJID id = Add(list, Record::kType);
  if (Record* record = Find<Record>(id)) record->*field = value;
  return id;
}

// Lists of at most one member.
LS_OBJID AddSole(const ListRef& list, L_OBJTYPE type);
LS_OBJID ReplaceSole(const ListRef& list, L_OBJTYPE type);
RECERR GetSole(const ListRef& list, LS_OBJID* member);

// Moves. Each thread remembers one object of each type, until it is inserted.
RECERR Save(LS_OBJID id, L_OBJTYPE type);
RECERR InsertSaved(const ListRef& list, LS_OBJID after, L_OBJTYPE type);
// Where the remembered object is now.
Slot SavedSlot(L_OBJTYPE type);

// Members that are owned elsewhere in the same storage.
RECERR AddLink(const ListRef& list, LS_OBJID member, L_OBJTYPE type);
RECERR InsertLink(const ListRef& list, LS_OBJID after, LS_OBJID member, L_OBJTYPE type);
RECERR RemoveLink(const ListRef& list, LS_OBJID member, L_OBJTYPE type);

// Walks.
RECERR Count(const ListRef& list, int32_t* count);
RECERR CreateCursor(const ListRef& list, L_ITERATOR* iterator);
RECERR DeleteCursor(const ListRef& list, L_ITERATOR iterator);
RECERR Start(const ListRef& list, L_ITERATOR iterator = nullptr, bool backwards = false);
RECERR Step(const ListRef& list, L_ITERATOR iterator, LS_OBJID* next, L_OBJTYPE* type = nullptr);
// The member's letters, counted from the owner's first letter if the owner has letters of its own.
RECERR StepWithRange(const ListRef& list, L_ITERATOR iterator, LS_OBJID* next, _LS_COUNTRANGE* range);

}  // namespace dorvu
