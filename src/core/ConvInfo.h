#pragma once

#include <string_view>

#include "dorvu/Types.h"

// Has the runtime's conversion module write a stored page into a file, for debugging. Nothing happens without a path, a
// page or that module.
void WriteConvInfo(std::u16string_view path, LS_OBJID page);
