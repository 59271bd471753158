// Proposes the paper that a page was printed on, and its margins, from its content and from the pages around it.
#pragma once

#include <span>

#include "DFormat/hints/CHint.h"

class CPageInfo;

// On either side of the page.
inline constexpr int kComparedPages = 2;

// Adds a `CPageSizeMarginHint` for the page's own size, and one for the paper of the most similar formatted page, if
// there is one. `pages` may hold the page itself. `sameWidth` is assumed for the vertical fit when there is no
// horizontal one. Returns the number of hints.
unsigned ComputePageSizeMarginHint(CPageInfo& page, std::span<CPageInfo* const> pages, CHintList& hints,
                                   bool sameWidth = false);
