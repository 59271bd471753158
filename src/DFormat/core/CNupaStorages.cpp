#include "DFormat/core/CNupaStorages.h"

#include <algorithm>

#include "Nupa/base/NupaStorage.h"

std::vector<CNupaStorages::CountedStorage>::iterator CNupaStorages::Find(const NupaStorage* storage) {
  return std::ranges::find(m_storages, storage, &CountedStorage::storage);
}

void CNupaStorages::AddStorage(NupaStorage* storage) {
  const std::lock_guard lock(m_storageLock);
  const auto known = Find(storage);
  if (known == m_storages.end()) {
    m_storages.push_back({storage, 1, std::this_thread::get_id()});
  } else {
    ++known->count;
  }
}

bool CNupaStorages::ReleaseStorage(NupaStorage* storage) {
  const std::lock_guard lock(m_storageLock);
  const auto known = Find(storage);
  if (known == m_storages.end()) return false;
  if (--known->count == 0) m_storages.erase(known);
  return true;
}

NupaNodePtr CNupaStorages::FindNode(LS_OBJID id) const {
  const std::lock_guard lock(m_storageLock);
  for (const CountedStorage& counted : m_storages) {
    if (counted.thread != std::this_thread::get_id()) continue;
    if (NupaNodePtr node = counted.storage->FindNode(id)) return node;
  }
  return nullptr;
}
