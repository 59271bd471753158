/*
 * Counts the registrations of each storage, and looks for nodes only in storages that the calling
 * thread was the first to register.
 */
#include "DFormat/core/CNupaStorages.h"

#include "Nupa/base/NupaStorage.h"

void CNupaStorages::AddStorage(NupaStorage* storage) {
  const std::lock_guard lock(m_storageLock);
  // A storage already counted keeps its first thread; only its count rises.
  const auto [counted, isNew] = m_storages.try_emplace(storage, CountedStorage{0, std::this_thread::get_id()});
  ++counted->second.count;
}

bool CNupaStorages::ReleaseStorage(NupaStorage* storage) {
  const std::lock_guard lock(m_storageLock);
  const auto counted = m_storages.find(storage);
  if (counted == m_storages.end()) return false;
  // Two registrations need two releases before the storage is forgotten.
  if (--counted->second.count == 0) m_storages.erase(counted);
  return true;
}

NupaNodePtr CNupaStorages::FindNode(LS_OBJID id) const {
  const std::lock_guard lock(m_storageLock);
  for (const auto& [storage, counted] : m_storages) {
    if (counted.thread != std::this_thread::get_id()) continue;
    if (NupaNodePtr node = storage->FindNode(id)) return node;
  }
  return nullptr;
}
