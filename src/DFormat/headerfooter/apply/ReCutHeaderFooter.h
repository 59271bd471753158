#pragma once

#include <span>

#include "DFormat/headerfooter/detect/HFList.h"

class CDocFormatter;

// Cuts the pages of a running header or footer, given in document order, into runs that can share one document header
// or footer: on every page, on odd pages or on even pages. Each comes with its band and its `where` bits. A run that
// consolidates margins also lines the pages up and registers their new bands.
HFList ReCutHeaderFooter(CDocFormatter& formatter, std::span<CPageInfo* const> pages, const HFListEntry& entry);
