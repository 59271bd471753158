/*
 * Maps each search's raw pointer, which serves as its handle, to shared ownership under one mutex.
 */
#include "search/FindTextSessions.h"

RECFT* CFindTextSessions::Add(std::shared_ptr<RECFT> search) {
  const std::lock_guard lock(m_mutex);
  RECFT* handle = search.get();
  m_searches.emplace(handle, std::move(search));
  return handle;
}

std::shared_ptr<RECFT> CFindTextSessions::Find(RECFT* handle) const {
  const std::lock_guard lock(m_mutex);
  const auto entry = m_searches.find(handle);
  // The copied pointer keeps the search alive if another thread removes it meanwhile.
  return entry == m_searches.end() ? nullptr : entry->second;
}

bool CFindTextSessions::Remove(RECFT* handle) {
  const std::lock_guard lock(m_mutex);
  return m_searches.erase(handle) != 0;
}
