/*
 * Works through the list in passes. Each pass erases entries of at most one page, takes that page
 * out of the other entries of the same side, and releases the erased entry's paragraphs in the
 * page records. Since this can leave another entry with a single page, passes are repeated until
 * one takes no page from another entry.
 */
#include "DFormat/headerfooter/detect/RemoveSingleHFs.h"

#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

constexpr std::size_t kMinChainLength = 3;

bool IsOddOrEvenChain(const HFListEntry& entry) {
  const std::size_t size = entry.pages.size();
  const std::size_t odds = std::ranges::count_if(entry.pages, [](const auto& page) { return page.pageInDoc % 2 != 0; });
  // Counted after the single page is gone: 3, 5, 7 is such a chain and keeps its ends, while 3, 5
  // is too short.
  if (size < kMinChainLength || (odds != 0 && odds != size)) return false;
  kHFTrace.Line(1, "RemoveSingleHFs: skip purely odd/even chain (odds=%d, size=%d)", odds, size);
  return true;
}

// True when the entry has lost a page.
bool RemovePageAndNeighbours(HFListEntry& entry, int32_t single) {
  auto& pages = entry.pages;
  const std::size_t sizeBefore = pages.size();
  const auto removeNeighbour = [&](auto page, int32_t neighbour) {
    if (page->pageInDoc != neighbour) return;
    kHFTrace.Line(1, "RemoveSingleHFs: found pageInDoc = %d (neighbour of %d) also alone, removing", single, neighbour);
    pages.erase(page);
  };

  if (const auto same = pages.find(single); same != pages.end()) {
    kHFTrace.Line(1, "RemoveSingleHFs: erasing other HFs pageInDoc = %d", single);
    pages.erase(same);
  }
  if (!IsOddOrEvenChain(entry)) {
    // Losing the single page can strand the page next to it: with 5 gone from 4, 5, 6, 7, page 4
    // stands alone in front and goes too, which leaves 6, 7. The second check for empty pages is
    // needed because the first removal may have taken the last page.
    if (!pages.empty()) removeNeighbour(pages.begin(), single - 1);
    if (!pages.empty()) removeNeighbour(std::prev(pages.end()), single + 1);
  }
  return pages.size() != sizeBefore;
}

// True when an entry has lost a page to another's removal.
bool EraseSingles(const CHeaderFooterConsolidation& consolidation, HFList& list) {
  bool changed = false;
  for (auto entry = list.begin(); entry != list.end();) {
    if (entry->pages.size() > 1) {
      ++entry;
      continue;
    }
    kHFTrace.Line(1, "RemoveSingleHFs: erasing ...");
    for (HFListEntry& other : list) {
      // An entry without pages is erased as well, but has no page to take from others.
      if (entry->pages.empty() || &other == &*entry || other.isHeader != entry->isHeader) continue;
      changed |= RemovePageAndNeighbours(other, entry->pages.begin()->pageInDoc);
    }
    ReleaseChosenParas(consolidation, *entry, "RemoveSingleHFs");
    entry = list.Erase(entry);
  }
  // An entry the loop had already passed may now be down to one page, so the caller needs another
  // pass. Every repeat has cost at least one page, so the repeating ends.
  return changed;
}

}  // namespace

void RemoveSingleHFs(const CHeaderFooterConsolidation& consolidation, HFList& list) {
  while (EraseSingles(consolidation, list)) kHFTrace.Line(1, "RemoveSingleHFs: repeating");
}

void ReleaseChosenParas(const CHeaderFooterConsolidation& consolidation, const HFListEntry& entry,
                        const char* operation) {
  for (const HFPageEntry& page : entry.pages) {
    if (DF_HeaderFooter* record = consolidation.FindRecord(page.pageId)) {
      record->ReleaseHeaderFooterStore(entry.isHeader);
    } else {
      kHFTrace.Line(1, "%s: Error removing pageId = %d", operation, page.pageId.pageId);
    }
  }
  kHFTrace.Piece(1, "%s: erasing %s for pageIds = (", operation, entry.isHeader ? "Header" : "Footer");
  for (const HFPageEntry& page : entry.pages) kHFTrace.Piece(1, "pg%d ", page.pageId.pageId);
  kHFTrace.Line(1, ")");
}
