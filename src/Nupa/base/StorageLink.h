// A node's link to its `NupaStorage`. It is used like a pointer, and reads as null once the storage is gone.
#pragma once

#include <memory>

class NupaStorage;

// Which leaves that were turned before `NupaNode::ChangeOrientation` leaves alone when it mirrors.
enum class RotationMode { MirrorAll = 0, KeepMirrored = 1, KeepNormal = 2 };

class StorageLink {
 public:
  StorageLink& operator=(NupaStorage* storage);

  NupaStorage* get() const { return m_storage ? *m_storage : nullptr; }
  NupaStorage* operator->() const { return get(); }
  operator NupaStorage*() const { return get(); }

 private:
  std::shared_ptr<NupaStorage*> m_storage;
};
