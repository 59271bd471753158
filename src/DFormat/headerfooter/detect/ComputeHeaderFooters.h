// Header/footer detection: compares the candidates of each page with those of the next two pages.
#pragma once

#include <span>

#include "DFormat/headerfooter/detect/HFList.h"
#include "DFormat/headerfooter/detect/HFSplitRecord.h"

struct DFProgress;

// Fills the empty `list` from the candidate stores of the pages, which are in document order. Candidates of several
// lines leave their stores for `splitList`. `progress` may be null. A stop and the formatter's own codes are thrown;
// any other failure is reported and returned.
RECERR ComputeHeaderFooters(std::span<const LS_OBJID> pageIds, PageInfoMap& pageMap, HFList& list,
                            HFSplitList& splitList, DFProgress* progress);
