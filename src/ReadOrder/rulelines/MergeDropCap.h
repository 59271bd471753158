// Makes one area of a drop capital and the text beside it.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// The capital becomes the start of the first line and gets a font of its own. The areas hold the two lines; null, with
// nothing changed, when they cannot be merged. The caller places the new area and its zone.
Ref<NupaLArea> MergeDropCap(const CROD& rod, const Ref<NupaLTextLine>& capital, const Ref<NupaLTextLine>& firstLine,
                            const NodeList& areas);
