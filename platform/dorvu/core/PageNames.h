// What the calls of storages and documents share about their pages.
#pragma once

#include "dorvu/core/Attributes.h"
#include "dorvu/records/Page.h"

namespace dorvu {

// Held while a page list changes. Always taken before the store's lock.
std::recursive_mutex& PageListMutex();

// Names a page that has just been made, or passes on the null id.
inline LS_OBJID Named(LS_OBJID page, const char16_t* name) {
  if (page) Set(page, &PageRecord::name, name);
  return page;
}

// `name` may be null, and so may the page, which then has none.
inline RECERR GetPageName(LS_OBJID page, const char16_t** name) {
  if (!name) return RECERR::Ok;
  *name = nullptr;
  return page ? Get(page, &PageRecord::name, name) : RECERR::Ok;
}

}  // namespace dorvu
