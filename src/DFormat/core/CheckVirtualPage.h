#pragma once

#include "dorvu/Types.h"

// Returns the storage's virtual page, after making whichever of it and its two layers is missing. A failure is
// reported on behalf of `source`, and thrown on.
LS_OBJID CheckVirtualPage(LS_OBJID storageId, const char* source);
