#pragma once

#include "dorvu/Types.h"

// Returns the storage's virtual page, after making whichever of it and its two layers is missing. A failure is
// reported on behalf of `source`, and thrown on; a virtual page that cannot be added is reported as `addText`, the
// call as its caller names it.
LS_OBJID CheckVirtualPage(LS_OBJID storageId, const char* source,
                          const char* addText = "virtualPageId = L_SAddNewVirtualPage( storage.GetId(),tempstr )");

// The same call as the registry of document formatters names it.
inline constexpr char kRegistryAddVirtualPageText[] =
    "virtualPageId = L_SAddNewVirtualPage( formatter.storage->GetId(),tempstr )";
