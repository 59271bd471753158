// A multi-column among the others of its frame.
#pragma once

#include "Nupa/layout/NupaLFramed.h"

// Null at the ends of the list.
struct BandNeighbours {
  Ref<NupaLMultiColumn> previous;
  Ref<NupaLMultiColumn> next;
};

BandNeighbours NeighboursOfBand(const NupaLFramed& frame, const NupaLMultiColumn& multiColumn);
// The other is joined into the multi-column and leaves the frame.
void TakeInBand(NupaLFramed& frame, NupaLMultiColumn& multiColumn, Ref<NupaLMultiColumn> other);
// Whether the room is taken by one of the objects of a frame list.
bool AnyNodeOverlaps(const NodeList& nodes, const NupaShape& shape);
