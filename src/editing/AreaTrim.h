// How an area's shape gives way to a region: first the empty bands above and below what it must keep go, then the
// region.
//
//   +-----------+
//   |   kept    |        +------+----+
//   |      +----+--+     | kept |
//   |      | region|  -> +------+
//   |      +----+--+
//   +-----------+
#pragma once

#include "Nupa/geometry/NupaShape.h"

// Both return by how much the edge has moved in: 0 or less. `kept` is the box of what the shape has to hold on to.
int32_t TrimTopForRegion(NupaShape& shape, const tagRECT& kept, const tagRECT& region);
int32_t TrimBottomForRegion(NupaShape& shape, const tagRECT& kept, const tagRECT& region);

// Whether a piece that only touches the region's top or bottom counts as lying beside it.
enum class BandEdges { Outside, Inside };

// Of the pieces beside the region, only those that overlap the zone stay.
void SubtractRegion(NupaShape& shape, const NupaShape& region, const NupaShape& zone, BandEdges edges);
