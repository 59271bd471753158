/*
 * Compares the pages of each entry with its first page, by place or by tokens, and moves those
 * that differ into entries appended to the list. SplitEntries does the moving for both sorts,
 * which supply only the comparison and the tracing. Page sizes and tokens come from the
 * consolidation's records, while the rectangles are stored in the entries.
 */
#include "DFormat/headerfooter/detect/SortByPosition.h"

#include <cstdlib>

#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

// All in twips.
constexpr int32_t kMaxNarrowWidth = 332;
constexpr int32_t kMaxLowHeight = 166;
constexpr int32_t kToleratedGap = 332;
constexpr int32_t kToleratedGapBelow = 166;
constexpr int32_t kToleratedMisfit = 720;

constexpr int32_t kMirroredMisfitFactor = 5;

// Flips the block about the page's vertical middle; left and right change roles, so the width
// stays positive. On a page 12240 wide, 1440 to 4440 becomes 7800 to 10800. An odd page width is
// rounded down to even.
tagRECT Mirrored(const tagRECT& rect, _LS_SIZE page) {
  const int32_t width = 2 * (page.width / 2);
  return {width - rect.right, rect.top, width - rect.left, rect.bottom};
}

bool OverlapOnTheirPages(const tagRECT& rect1, _LS_SIZE size1, const tagRECT& rect2, _LS_SIZE size2, bool isHeader) {
  if (IsOverlapped(rect1, rect2)) return true;
  if (isHeader) {
    kHFTrace.Line(1, "H#not overlapped");
    return false;
  }
  // Footers get a second try measured from the bottom edge: tops of 15000 and 11400 on pages 15840
  // and 12240 high both become -840.
  const tagRECT fromBottom1 = Translated(rect1, 0, -size1.height);
  const tagRECT fromBottom2 = Translated(rect2, 0, -size2.height);
  if (IsOverlapped(fromBottom1, fromBottom2)) return true;
  kHFTrace.Line(1, "F#not overlapped: %s %s", fromBottom1, fromBottom2);
  return false;
}

// `matches(first, page, isHeader)` compares two pages; `onMove(first, page, isHeader, isNew)` hears of each move.
template <class Matches, class OnMove>
void SplitEntries(HFList& list, Matches matches, OnMove onMove) {
  // Gathered beforehand, because the loop appends to the list and new entries are not to be split
  // again. The pointers are used across Append, so the list must keep its elements in place.
  std::vector<HFListEntry*> entries;
  for (HFListEntry& entry : list) {
    if (!entry.pages.empty()) entries.push_back(&entry);
  }
  for (HFListEntry* entry : entries) {
    const HFPageEntry& first = *entry->pages.begin();
    const bool isHeader = entry->isHeader;
    std::vector<HFListEntry*> groups;
    for (auto next = std::next(entry->pages.begin()); next != entry->pages.end();) {
      // Steps on before the page is extracted, which would invalidate the iterator.
      const auto page = next++;
      if (matches(first, *page, isHeader)) continue;
      const auto group = std::ranges::find_if(
          groups, [&](const HFListEntry* other) { return matches(*other->pages.begin(), *page, isHeader); });
      const bool isNew = group == groups.end();
      onMove(first, *page, isHeader, isNew);
      HFListEntry* target = isNew ? groups.emplace_back(&*list.Append(isHeader)) : *group;
      target->pages.insert(entry->pages.extract(page));
    }
  }
}

}  // namespace

bool IsOverlapped(const tagRECT& a, const tagRECT& b) {
  const bool narrow = std::abs(Width(a)) <= kMaxNarrowWidth && std::abs(Width(b)) <= kMaxNarrowWidth;
  const int32_t beside = narrow ? kToleratedGap : 0;
  if (b.right <= a.left - beside || a.right <= b.left - beside) return false;

  // Both blocks must be low for the tolerance to apply, and the order of the arguments matters: a
  // may start up to 331 below b's bottom, but b only up to 165 below a's. Without tolerance,
  // touching edges do not overlap.
  const bool low = std::abs(Height(a)) <= kMaxLowHeight && std::abs(Height(b)) <= kMaxLowHeight;
  return a.top < b.bottom + (low ? kToleratedGap : 0) && b.top < a.bottom + (low ? kToleratedGapBelow : 0);
}

bool CheckPosition(const tagRECT& rect1, _LS_SIZE size1, const tagRECT& rect2, _LS_SIZE size2, bool isHeader) {
  if (!OverlapOnTheirPages(rect1, size1, rect2, size2, isHeader)) return false;
  const int32_t width = std::min(Width(rect1), Width(rect2));
  const int32_t misfit = width - HorizontalOverlap(rect1, rect2);
  const int32_t mirroredMisfit = width - std::max(HorizontalOverlap(Mirrored(rect1, size1), rect2),
                                                  HorizontalOverlap(rect1, Mirrored(rect2, size2)));
  // The misfit is the part of the narrower width that is not shared. With a width of 6000 and 5000
  // shared it is 1000, above the tolerance, so the mirrored misfit must reach 5000: 500 shared
  // when mirrored passes with 5500, 3000 shared fails.
  if (misfit <= kToleratedMisfit || mirroredMisfit >= kMirroredMisfitFactor * misfit) return true;
  kHFTrace.Line(1, "CheckPosition: diff1=%d, diff2=%d", misfit, mirroredMisfit);
  return false;
}

void SortByPosition(const CHeaderFooterConsolidation& consolidation, HFList& list) {
  const auto sizeOf = [&](const HFPageEntry& page) {
    const DF_HeaderFooter* record = consolidation.FindRecord(page.pageId);
    return record ? std::optional(record->pageInfo->m_pagesize) : std::nullopt;
  };
  const auto inSamePlace = [&](const HFPageEntry& first, const HFPageEntry& page, bool isHeader) {
    const std::optional<_LS_SIZE> firstSize = sizeOf(first);
    const std::optional<_LS_SIZE> size = sizeOf(page);
    // A page without a record matches nothing and ends up in an entry of its own; if the first
    // page has none, all the others leave the entry.
    return firstSize && size && CheckPosition(first.bRect, *firstSize, page.bRect, *size, isHeader);
  };
  const auto traceMove = [&](const HFPageEntry& first, const HFPageEntry& page, bool isHeader, bool isNew) {
    const _LS_SIZE firstSize = sizeOf(first).value_or(_LS_SIZE{});
    const _LS_SIZE size = sizeOf(page).value_or(_LS_SIZE{});
    kHFTrace.Line(2,
                  "%s#CheckPosition=FALSE: pg1 %.2u [%ld, %ld], first->bRect: %s, pg2 %.2u [%ld, %ld], it2->bRect %s",
                  SideLabel(isHeader), first.pageId.pageId, firstSize.width, firstSize.height, first.bRect,
                  page.pageId.pageId, size.width, size.height, page.bRect);
    kHFTrace.Line(2,
                  isNew ? "%s#SortByPosition/NEW: pg %.2u [%ld, %ld], bRect: %s"
                        : "%s#SortByPosition/ADD: pg %.2u, [%ld, %ld], bRect: %s",
                  SideLabel(isHeader), page.pageId.pageId, size.width, size.height, page.bRect);
  };
  SplitEntries(list, inSamePlace, traceMove);
}

void SortByTokens(const CHeaderFooterConsolidation& consolidation, HFList& list) {
  const auto haveSameTokens = [&](const HFPageEntry& first, const HFPageEntry& page, bool) {
    const DF_HeaderFooter* a = consolidation.FindRecord(first.pageId);
    const DF_HeaderFooter* b = consolidation.FindRecord(page.pageId);
    // Tokens must agree in number and order and are compared by Equals, not by pointer. Two pages
    // without tokens match.
    return a && b &&
           std::ranges::equal(a->tokens, b->tokens, [](const auto& x, const auto& y) { return x->Equals(*y); });
  };
  SplitEntries(list, haveSameTokens, [](const auto&...) {});
}
