// The live element storages of the library, each with a count of its registrations.
#pragma once

#include <cstdint>
#include <map>
#include <thread>

#include "Nupa/base/Ref.h"
#include "dibrel/Lock.h"
#include "dorvu/Types.h"

class NupaStorage;

class CNupaStorages {
 public:
  virtual void AddStorage(NupaStorage* storage);
  // False when the storage was not counted.
  virtual bool ReleaseStorage(NupaStorage* storage);
  // A tree belongs to the thread that registered its storage and is changed there without a lock, so the storages of
  // other threads are not searched.
  NupaNodePtr FindNode(LS_OBJID id) const;

 protected:
  ~CNupaStorages() = default;

 private:
  struct CountedStorage {
    uint32_t count;
    std::thread::id thread;
  };

  mutable tagCRITICAL_SECTION m_storageLock;
  // By address: at most one storage of a thread holds the pages that are looked up, so the order decides nothing.
  std::map<NupaStorage*, CountedStorage> m_storages;
};
