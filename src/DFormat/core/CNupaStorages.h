// The live element storages of the library, each with a count of its registrations.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include "Nupa/base/Ref.h"
#include "dibrel/Lock.h"
#include "dorvu/Types.h"

class NupaStorage;

class CNupaStorages {
 public:
  virtual void AddStorage(NupaStorage* storage);
  // False when the storage was not counted.
  virtual bool ReleaseStorage(NupaStorage* storage);
  // In the order of registration. A tree belongs to one thread, so the storages of other threads are not searched.
  NupaNodePtr FindNode(LS_OBJID id) const;

 protected:
  ~CNupaStorages() = default;

 private:
  struct CountedStorage {
    NupaStorage* storage;
    uint32_t count;
    std::thread::id thread;
  };

  std::vector<CountedStorage>::iterator Find(const NupaStorage* storage);

  mutable tagCRITICAL_SECTION m_storageLock;
  std::vector<CountedStorage> m_storages;
};
