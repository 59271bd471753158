// Header/footer detection: compares the candidates of each page with those of the next two pages.
#pragma once

#include <set>
#include <span>

#include "DFormat/headerfooter/detect/HFList.h"
#include "DFormat/headerfooter/detect/HFSplitRecord.h"

struct DFProgress;

// Fills the empty `list` from the candidate stores of the pages, which are in document order. A page is compared with
// the next two when it is marked for header and footer work or is one of `alsoCompared`; any page can be the other
// page of a comparison. Candidates of several lines leave their stores for `splitList`. `progress` may be null. A stop
// and the formatter's own codes are thrown; any other failure is reported and returned.
RECERR ComputeHeaderFooters(std::span<const LS_OBJID> pageIds, PageInfoMap& pageMap, HFList& list,
                            HFSplitList& splitList, DFProgress* progress, const std::set<LS_OBJID>& alsoCompared = {});
