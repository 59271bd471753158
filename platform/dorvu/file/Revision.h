// The revisions of a file's body within its format.
#pragma once

#include <cstdint>

namespace dorvu {

// What the body of a file holds beyond the fields that the first files of this format held. A field added to a record
// is read only from a body of the revision that brought it, so that older files read as they always did.
enum class Revision : uint32_t {
  First = 0,
  PageSettings = 1,  // the page settings of the run that made a logical page
  Current = PageSettings,
};

}  // namespace dorvu
