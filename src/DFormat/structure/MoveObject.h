#pragma once

#include "dorvu/Types.h"

// Moves an object of the layout or of the article view from its container into another, behind `insertAfter`, or to the
// front when that is null. Between groups, a paragraph, picture or table changes only its entry. The containers that
// this leaves empty are deleted.
//
// A failure of the store is thrown. So is InvalidObject, with nothing changed, for types that do not go together.
void MoveObject(LS_OBJID sourceId, LS_OBJID destId, LS_OBJID insertAfter, LS_OBJID obj);
