// Gives each paragraph a band of the page that holds its lines with their leading, and reads its line spacing and the
// spaces around it off the bands.
//
//   area top  ---------
//                          space before
//   pixtop    .........
//              line        the band, shared out among the lines
//              line
//   pixbot    .........
#pragma once

#include <span>
#include <vector>

#include "Nupa/base/Ref.h"

struct AreaLineSpacingRecord {
  Ref<NupaLArea> area;
  std::vector<Ref<NupaLPara>> paras;  // from top to bottom, with their lines measured
};

// Where the common edge of two areas that follow each other closely in one container may go: where their bands put it,
// or only as far as both areas still hold their zones whole. A stored page formatted again has its list markers
// spelled back into its letters, and may show as text a tall capital that the run would otherwise have read as a
// marker, whose band reaches into the zone above.
enum class AreaEdges { FollowBands, KeepZonesWhole };

void PlaceLineSpacing(std::span<const AreaLineSpacingRecord> records, AreaEdges edges = AreaEdges::FollowBands);
