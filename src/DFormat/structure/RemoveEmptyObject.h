#pragma once

#include "dorvu/Types.h"

// Deletes the object if it is an empty container, then its parent likewise, and so on. A frame that shows a border or a
// background stays. A failure of the store is thrown.
void RemoveEmptyObject(LS_OBJID obj);
