// Turns a thin rule line within a line of text, as on a form, into a tab with a line as its leader.
#pragma once

#include "Nupa/base/Ref.h"

// An area without parent that holds the one text line, with a zone that is not on the page. Null unless the rule line
// is level with exactly one of the lines, at its top.
Ref<NupaLArea> MakeFillInArea(const NupaNode& ruleLine, const NodeList& lines, const NupaPhysPage& page);
