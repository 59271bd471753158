// Makes an object that stood beside the columns a part of the running text.
#pragma once

#include "ReadOrder/floating/ObjectPlacement.h"

class CROD;

// With nothing beside it, it moves as it is. Otherwise its text is merged with that of its neighbours, or it stays
// where that cannot be done. The rule lines of a merged frame go to the end of the multi-column's `m_frames`.
void MoveObjectIntoColumn(const CROD& rod, NupaLMultiColumn& multiColumn, const ObjectPlacement& placement);
