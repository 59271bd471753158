// Whatever knows the pages of a document by position. Positions count from 1.
#pragma once

#include <cstdint>

#include "dorvu/Types.h"

class AFastPageListHandler {
 public:
  virtual uint32_t GetPageCount() const = 0;
  // 0 for an unknown page.
  virtual uint32_t GetPageIndex(LS_OBJID pageId) const = 0;
  // The null id outside the list.
  virtual LS_OBJID GetPageId(uint32_t position) const = 0;

 protected:
  ~AFastPageListHandler() = default;
};
