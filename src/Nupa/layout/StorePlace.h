// The store has its own calls for putting each kind of layout object under each kind of parent. A class lists them in a
// table of places, the one for a logical page first.
#pragma once

#include <span>

#include "Nupa/base/NupaNode.h"
#include "Nupa/base/StoreCall.h"

#define NUPA_STORE_PLACE(parentType, add, insert, insertThis) \
  StorePlace { parentType, add, insert, insertThis, NUPA_CALL_SITE(#insertThis "(parent->m_ownID, afterIdId)") }

struct StorePlace {
  // Moves the object that was saved last.
  RECERR InsertSaved(LS_OBJID parent, LS_OBJID after) const { return LogStoreResult(insertThis(parent, after), site); }

  NodeType parentType;
  LS_OBJID (*add)(LS_OBJID parent);
  LS_OBJID (*insert)(LS_OBJID parent, LS_OBJID after);
  RECERR (*insertThis)(LS_OBJID parent, LS_OBJID after);
  StoreCallSite site;
};

// Throws `RECERR::InvalidObject` for a parent that cannot hold the object.
const StorePlace& PlaceUnder(std::span<const StorePlace> places, const NupaNodePtr& parent);
// When a tree is written, any other parent counts as a page.
const StorePlace& PlaceInTree(std::span<const StorePlace> places, NodeType parentType);

void WriteChildrenOfTypes(const NupaNode& parent, NodeTypeMask types);
