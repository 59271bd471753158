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

class StoredPage;

// Two areas that follow each other closely in one container may have their common edge moved; on a stored page
// formatted again (`stored` set), never into either area's zone.
void PlaceLineSpacing(std::span<const AreaLineSpacingRecord> records, const StoredPage* stored = nullptr);
