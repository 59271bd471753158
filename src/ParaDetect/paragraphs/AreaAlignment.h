// Finds the alignment of a whole area from the spread of its lines' edges, and keeps it in the area.
#pragma once

#include "Nupa/base/Ref.h"

// True when the area is, or has now become, centred or flush right.
bool DetectRightOrCentred(NupaLArea& area);
// In a justified area, leader tabs that only stand for stretched spaces become spaces again. `force` examines also an
// area that counts as justified already.
void DetectJustified(NupaLArea& area, const NupaNodePtr& container, bool force);
