// The two ways in which a formatted page is shown.
#pragma once

#include <string>

#include "dorvu/Types.h"

namespace from_store {

// One paragraph a line, in reading order.
std::string PageText(LS_OBJID page);

// The layout and the reading order as two indented trees.
std::string PageOutline(LS_OBJID page);

}  // namespace from_store
