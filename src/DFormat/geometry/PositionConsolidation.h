// Makes the pages of a document sit alike on their sheets: cuts them into runs of similar layout, and gives each page
// the displacement that lines it up with the pages before it in its run.
#pragma once

#include <vector>

#include "DFormat/geometry/PagePositionRecord.h"

struct PagePositionGroup {
  std::vector<PagePositionRecord> members;
  PagePositionRecord consolidated;  // the union of the displaced members
};

enum class MemberBands {
  Keep,
  Share,  // the run's header and footer bands are evened out, and its parts replace each member's own
};

enum class Centring { Off, On };

// Both take the pages in document order, set their displacements and append to `groups`. The first returns the number
// of pages.
int32_t ConsolidatePagePositions(std::vector<PagePositionRecord>& pages, std::vector<PagePositionGroup>& groups,
                                 MemberBands bands);
void ConsolidatePositions(std::vector<PagePositionRecord>& pages, std::vector<PagePositionGroup>& groups,
                          MemberBands bands, Centring centring);
