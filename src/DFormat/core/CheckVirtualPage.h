#pragma once

#include "dorvu/Types.h"

// The store calls of the check as its caller names them. Without a `lookup` text, the look-up of the virtual page is
// not checked: a storage that the store does not know then fails where the page is added.
struct VirtualPageCallTexts {
  const char* add;
  const char* lookup = nullptr;
};

// Returns the storage's virtual page, after making whichever of it and its two layers is missing. A failure is
// reported on behalf of `source`, and thrown on.
LS_OBJID CheckVirtualPage(LS_OBJID storageId, const char* source,
                          VirtualPageCallTexts texts = {
                              "virtualPageId = L_SAddNewVirtualPage( storage.GetId(),tempstr )"});

// The registry of document formatters checks the look-up too.
inline constexpr VirtualPageCallTexts kRegistryVirtualPageTexts{
    "virtualPageId = L_SAddNewVirtualPage( formatter.storage->GetId(),tempstr )",
    "L_SGetVirtualPage( formatter.storage->GetId(), &virtualPageId )"};
