#pragma once

#include "dorvu/Types.h"

// A type that has no shape gives `kAbsentBox` and no rectangles. A failure of the store is thrown.
void GetObjectShape(LS_OBJID objId, L_OBJTYPE objType, _LS_SHAPE* shape);
// A type that has no shape is passed over.
void SetObjectShape(LS_OBJID objId, L_OBJTYPE objType, const _LS_SHAPE* shape);
