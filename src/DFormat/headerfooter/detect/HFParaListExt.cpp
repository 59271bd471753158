/*
 * Scores how much one page's list of candidates looks like body text, from the margin, leading
 * page numbers and the spacing around a proposed cut. `GeometryCount` computes the score,
 * `GeometryCountAndCut` also shortens the list, and `RecountByMargin` replaces the margin's share
 * once the engine's margin has moved. The score and that share are kept in the list itself.
 */
#include "DFormat/headerfooter/detect/HFParaListExt.h"

#include <cstdlib>

#include "DFormat/headerfooter/detect/HFSimEngine.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"

namespace {

constexpr int32_t kMarginTolerancePercent = 10;
constexpr int32_t kClosePercent = 110;   // of the mean height
constexpr double kSmallGapFactor = 1.1;  // of the page's median gap
constexpr int32_t kCloseWeight = 1;
constexpr int32_t kSmallGapWeight = 2;

// Dereferences `m_sim`, so callers check it first. The division rounds the tolerance down: a
// margin of 55 gives 60.
int32_t MarginLimit(const HFParaListExt& list, bool isHeader) {
  const int32_t margin = list.m_sim->Side(isHeader).m_hfMargin;
  return margin + margin * kMarginTolerancePercent / 100;
}

// A gap of 0 never counts as small. With a median gap of 100 the limit is 110, so 109 is small and
// 110 is not.
bool IsFollowedBySmallGap(const DFParaInfo& para, bool isHeader, DF_HeaderFooter& page) {
  const int32_t gap = page.GetGapAfter(isHeader, para.id);
  return gap != 0 && gap < static_cast<int32_t>(kSmallGapFactor * page.GetMedianGap(isHeader));
}

}  // namespace

bool IsVerticallyOverlapping(const tagRECT& a, const tagRECT& b) {
  return (a.bottom <= b.bottom && b.bottom <= a.top) || (a.bottom <= b.top && b.top <= a.top);
}

// Distances are taken to the midpoint of the two centres, so each is half of what separates them.
// With heights of 10 the limit is 11: centres at 100 and 120 give 10 and are close, 100 and 124
// give 12 and are not.
bool IsVerticallyClose(const tagRECT& a, const tagRECT& b) {
  const int32_t between = (CenterY(a) + CenterY(b)) / 2;
  const auto distance = [&](const tagRECT& box) { return std::abs(between - (box.top + Height(box) / 2)); };
  const int32_t meanHeight = (Height(a) + Height(b)) / 2;
  return (distance(a) + distance(b)) / 2 <= meanHeight * kClosePercent / 100;
}

void GeometryCount(HFParaListExt& list, bool isHeader, HFItemList::const_iterator cut, DF_HeaderFooter* page) {
  list.m_geomCount = list.m_geomDelta = 0;
  // A cut at either end of the list separates nothing, so the score stays 0.
  if (cut == list.m_items.begin() || cut == list.m_items.end() || !list.m_sim) return;

  const int32_t limit = MarginLimit(list, isHeader);
  const DFParaInfo* previous = nullptr;  // the last one that is not in the margin
  const DFParaInfo* counted = nullptr;
  for (const HFRelationItem& item : list.m_items) {
    const DFParaInfo& para = *item.m_para;
    if (isHeader ? para.logicalRect.top < limit : para.logicalRect.bottom > limit) {
      --list.m_geomCount;
      --list.m_geomDelta;
      continue;
    }
    if (!item.m_numText.empty() && para.text.starts_with(kMaskedDigit)) --list.m_geomCount;
    if (&item == &*cut) {
      if (!counted || IsVerticallyClose(para.physicalRect, counted->physicalRect)) list.m_geomCount += kCloseWeight;
      // `previous` is set whenever `counted` is, so the check of `counted` covers it too.
      if (counted && page && IsFollowedBySmallGap(*previous, isHeader, *page)) list.m_geomCount += kSmallGapWeight;
      return;
    }
    if (!previous || !IsVerticallyOverlapping(previous->logicalRect, para.logicalRect)) {
      ++list.m_geomDelta;
      counted = &para;
    }
    previous = &para;
  }
}

void GeometryCountAndCut(HFParaListExt& list, bool isHeader, HFItemList::const_iterator cut, DF_HeaderFooter* page) {
  // The count reads the paragraph at the cut, so it must come before the erase.
  GeometryCount(list, isHeader, cut, page);
  list.m_items.erase(cut, list.m_items.end());
}

void RecountByMargin(HFParaListExt& list, bool isHeader) {
  // Takes the old share out before the new one goes in. With a count of 3 and a share of 1, three
  // items of which two are in the margin give a share of -1 and a count of 1.
  list.m_geomCount -= std::exchange(list.m_geomDelta, 0);
  if (!list.m_sim) return;
  const int32_t limit = MarginLimit(list, isHeader);
  for (const HFRelationItem& item : list.m_items) {
    const tagRECT& room = item.m_para->logicalRect;
    const bool inMargin = isHeader ? room.bottom < limit : room.top > limit;
    list.m_geomDelta += inMargin ? -1 : 1;
  }
  list.m_geomCount += list.m_geomDelta;
}
