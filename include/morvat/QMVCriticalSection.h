// A recursive lock, and a guard that holds it for a scope.
#pragma once

#include <mutex>

#include "dibrel/Api.h"
#include "dibrel/Lock.h"

class MORVAT_API QMVCriticalSection : public tagCRITICAL_SECTION {};

class MORVAT_API QMVCriticalSectionMgr {
 public:
  explicit QMVCriticalSectionMgr(tagCRITICAL_SECTION* section) : m_guard(*section) {}
  explicit QMVCriticalSectionMgr(QMVCriticalSection& section) : m_guard(section) {}

 private:
  std::lock_guard<tagCRITICAL_SECTION> m_guard;
};
