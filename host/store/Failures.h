#pragma once

#include "dorvu/Log.h"

namespace from_store {

// Whether a record of the store's log tells of a failed step or call, and not just of progress.
inline bool ReportsFailure(const _LS_LOGRECORD& record) {
  return record.isError || record.text.find("Error") != std::string_view::npos || record.text.ends_with('!');
}

}  // namespace from_store
