// A storage holds one logical document, and a virtual page that is in no page list. See Files.h for making one.
#pragma once

#include "dorvu/Types.h"

// Fails if there is one.
DORVU_API LS_OBJID L_SAddNewLogicalDocument(LS_OBJID id);
// Null if there is none.
DORVU_API RECERR L_SGetLogicalDocument(LS_OBJID id, LS_OBJID* document);

// Fails if there is one.
DORVU_API LS_OBJID L_SAddNewVirtualPage(LS_OBJID id, const char16_t* name);
// Null if there is none.
DORVU_API RECERR L_SGetVirtualPage(LS_OBJID id, LS_OBJID* page, const char16_t** name = nullptr);
