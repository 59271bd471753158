#include "dorvu/core/IdList.h"

#include <iterator>
#include <utility>

namespace dorvu {

LS_OBJID IdList::Neighbour(LS_OBJID id, bool backwards) const {
  auto position = m_positions.at(id);
  if (backwards) return position == m_ids.begin() ? L_NULL_ID : *--position;
  return ++position == m_ids.end() ? L_NULL_ID : *position;
}

void IdList::Insert(LS_OBJID after, LS_OBJID id) {
  // Allocates first, so that running out of memory changes nothing.
  std::list<LS_OBJID> element{id};
  m_positions.emplace(id, element.begin());
  m_ids.splice(after ? std::next(m_positions.at(after)) : m_ids.begin(), element);
}

void IdList::Remove(LS_OBJID id) {
  const auto found = m_positions.find(id);
  if (found == m_positions.end()) return;
  const auto stepOver = [&](_LS_CURSOR& cursor) {
    if (cursor.next == id) Advance(cursor);
  };
  stepOver(m_builtInCursor);
  for (_LS_CURSOR& cursor : m_cursors) stepOver(cursor);
  m_ids.erase(found->second);
  m_positions.erase(found);
}

void IdList::Swap(LS_OBJID first, LS_OBJID second) {
  std::swap(*m_positions.at(first), *m_positions.at(second));
  std::swap(m_positions.at(first), m_positions.at(second));
  // A cursor keeps its member, which now stands where the other one stood.
  const auto follow = [&](_LS_CURSOR& cursor) {
    if (cursor.next == first || cursor.next == second) cursor.position = m_positions.at(cursor.next);
  };
  follow(m_builtInCursor);
  for (_LS_CURSOR& cursor : m_cursors) follow(cursor);
}

bool IdList::DeleteCursor(L_ITERATOR handle) {
  return m_cursors.remove_if([&](const _LS_CURSOR& cursor) { return &cursor == handle; }) != 0;
}

bool IdList::Start(L_ITERATOR handle, bool backwards) {
  _LS_CURSOR* cursor = FindCursor(handle);
  if (!cursor) return false;
  const auto last = m_ids.empty() ? m_ids.end() : std::prev(m_ids.end());
  *cursor = {backwards ? Last() : First(), backwards, backwards ? last : m_ids.begin()};
  return true;
}

bool IdList::Step(L_ITERATOR handle, LS_OBJID& id) {
  _LS_CURSOR* cursor = FindCursor(handle);
  if (!cursor) return false;
  id = cursor->next;
  if (id) Advance(*cursor);
  return true;
}

void IdList::Advance(_LS_CURSOR& cursor) const {
  if (cursor.backwards) {
    cursor.next = cursor.position == m_ids.begin() ? L_NULL_ID : *--cursor.position;
  } else {
    cursor.next = ++cursor.position == m_ids.end() ? L_NULL_ID : *cursor.position;
  }
}

_LS_CURSOR* IdList::FindCursor(L_ITERATOR handle) {
  if (!handle) return &m_builtInCursor;
  for (_LS_CURSOR& cursor : m_cursors) {
    if (&cursor == handle) return &cursor;
  }
  return nullptr;
}

}  // namespace dorvu
