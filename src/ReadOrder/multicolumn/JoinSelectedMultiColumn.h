// Joins multi-columns that were just reduced to one column with the one-column multi-columns around them.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Empties the list.
void JoinSelectedMultiColumn(const CROD& rod, NupaLFramed& frame, NodeList& selected);
