// Walks up a stored page, through its layout or its article view. A failure of the store is thrown.
#pragma once

#include "dorvu/Types.h"

// The nearest one, never the object itself. Throws InvalidObject when there is none.
LS_OBJID FindAncestorOfType(LS_OBJID objId, L_OBJTYPE type);

// The object, or its ancestor, that lies directly on the logical page; null for that page itself.
LS_OBJID FindTopLevelObject(LS_OBJID objId);

// The object, or its ancestor, that lies directly in an area: for the paragraph of a cell, the outermost table. Throws
// InvalidObject when there is none.
LS_OBJID FindAreaMember(LS_OBJID objId);

struct AreaGroup {
  LS_OBJID id;
  LS_OBJID parent;
};

// The group itself when it is an area group, or else the nearest one around it. Throws when there is none.
AreaGroup FindAreaGroup(LS_OBJID group);
