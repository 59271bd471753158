// An ordered list of distinct ids with cursors that survive its changes. Every operation on one id is O(1).
#pragma once

#include <list>
#include <unordered_map>

#include "dorvu/Types.h"

struct _LS_CURSOR {
  LS_OBJID next;  // what the next step gives
  bool backwards = false;
  // Where `next` stands while it is not null, so that a step needs no lookup.
  std::list<LS_OBJID>::iterator position;
};

namespace dorvu {

class IdList {
 public:
  IdList() = default;
  IdList(const IdList&) = delete;
  IdList& operator=(const IdList&) = delete;

  const std::list<LS_OBJID>& Ids() const { return m_ids; }
  bool Contains(LS_OBJID id) const { return m_positions.contains(id); }
  LS_OBJID First() const { return m_ids.empty() ? L_NULL_ID : m_ids.front(); }
  LS_OBJID Last() const { return m_ids.empty() ? L_NULL_ID : m_ids.back(); }
  // The neighbour of a member; null at the ends.
  LS_OBJID Neighbour(LS_OBJID id, bool backwards) const;

  // `after` is a member or null (first); `id` is no member.
  void Insert(LS_OBJID after, LS_OBJID id);
  void Remove(LS_OBJID id);
  void Swap(LS_OBJID first, LS_OBJID second);

  L_ITERATOR CreateCursor() { return &m_cursors.emplace_back(); }
  // Each of these is false for a handle that is not one of this list's.
  bool DeleteCursor(L_ITERATOR handle);
  bool Start(L_ITERATOR handle, bool backwards);
  bool Step(L_ITERATOR handle, LS_OBJID& id);

 private:
  _LS_CURSOR* FindCursor(L_ITERATOR handle);
  // Moves a cursor from its member to that member's neighbour.
  void Advance(_LS_CURSOR& cursor) const;

  std::list<LS_OBJID> m_ids;
  std::unordered_map<LS_OBJID, std::list<LS_OBJID>::iterator> m_positions;
  _LS_CURSOR m_builtInCursor;
  std::list<_LS_CURSOR> m_cursors;
};

}  // namespace dorvu
