// What the store keeps for the calls of dorvu/LogicalPage.h.
#pragma once

#include "dorvu/core/FormatSpans.h"
#include "dorvu/core/Record.h"
#include "dorvu/file/Revision.h"

namespace dorvu {

struct LogicalPageRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LOGICALPAGE;

  _LS_SIZE pageSize;
  _LS_MARGIN margin;
  _LS_SIZE logicalPageSize = {-1, -1};
  int32_t x = 0;
  int32_t y = 0;
  int32_t pageNumber = -1;
  FormatSpans spans;
  uint64_t pageSettings = 0;  // none (L_NO_PAGE_SETTINGS) where no run said under which settings it made the page

  void Fields(auto& archive) {
    archive(pageSize, margin, logicalPageSize, x, y, pageNumber, spans);
    if (archive.Holds(Revision::PageSettings)) archive(pageSettings);
  }
};

}  // namespace dorvu
