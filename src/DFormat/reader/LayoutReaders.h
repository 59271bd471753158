// The readers of a page's layout: frames, multi-columns, columns, areas and rule lines.
#pragma once

#include "Nupa/base/StoreCall.h"

class CDocFormatter;

// With all that is in it; an object of another type is passed over. The container is the page for what lies directly on
// it, and null for an extra frame.
void ReadLayoutObject(CDocFormatter& formatter, LS_OBJID pageId, TypedObjId object, LS_OBJID containerId);
