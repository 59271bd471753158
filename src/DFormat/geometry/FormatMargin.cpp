#include "DFormat/geometry/FormatMargin.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/geometry/PageSizeEstimate.h"
#include "DFormat/geometry/PositionConsolidation.h"
#include "DFormat/headerfooter/apply/AreaModifications.h"
#include "dorvu/LogicalPage.h"

namespace {

using Window = std::vector<CPageInfo*>;

constexpr uint32_t kStepsPerPage = 3;
constexpr uint32_t kMeasuringSteps = 3;
constexpr size_t kFirstWindow = kComparedPages + 1;
// Up to this page number, the window only grows.
constexpr int32_t kFirstPageToLeave = kComparedPages + 1;

bool IsMarked(const CPageInfo& page) {
  return page.NeedsWork(DFM_MarginConsolidation) && page.HasState(L_PS_PAGE_FORMATTED);
}

// Visits each page record, in the order of their ids, with its window: up to two records on either side in that
// order. The window leaves its first record behind only after a page numbered 3 or more, so that it matches the
// document's neighbours where the page numbers follow the ids.
template <class Visit>
void WalkWindows(PageInfoMap& pageMap, DFProgress& progress, Visit visit) {
  Window window;
  auto next = pageMap.begin();
  while (window.size() < kFirstWindow && next != pageMap.end()) window.push_back(&(next++)->second);
  for (auto& [pageId, page] : pageMap) {
    visit(page, window);
    if (page.m_pageNumber >= kFirstPageToLeave && !window.empty()) window.erase(window.begin());
    if (next != pageMap.end()) window.push_back(&(next++)->second);
    ReportProgress(progress, 1);
  }
}

void Displace(CPageInfo& page, tagPOINT displacement) {
  if (displacement.x != 0) page.m_delta.x = displacement.x;
  if (displacement.y != 0) page.m_delta.y = displacement.y;
  L_LPGSetDisplacement(page.m_logicalPage, page.m_delta.x, page.m_delta.y);
}

void EstimateMargins(CPageInfo& page, const Window& window) {
  CHintList hints;
  ComputePageSizeMarginHint(page, window, hints);
  const CPageSizeMarginHint& best = *BestHint<CPageSizeMarginHint>(hints);
  page.m_idealpagesize = best.m_pageSize;
  page.m_unit = best.m_unit;
  page.m_margin = best.m_margin;
  page.m_alignment = best.m_alignment;
  page.m_hasMargin = true;
  page.m_pagestate |= L_PS_MARGINS;

  Displace(page, best.m_delta);
  L_LPGSetLogicalPageSize(page.m_logicalPage, page.m_idealpagesize);
  L_LPGSetMargin(page.m_logicalPage, page.m_margin);
}

void ApplyPosition(CDocFormatter& formatter, PagePositionRecord& record) {
  CPageInfo& page = *record.pageInfo;
  WidenBandsToMargins(record);
  if (!formatter.m_areaModifications.contains(page.m_pageheaderId)) {
    RegisterAreaModification(formatter, page.m_pageheaderId, record);
  }
  Displace(page, record.displacement);
}

}  // namespace

void FormatMargin(CDocFormatter& formatter) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::FormatMargin");
  PageInfoMap& pageMap = formatter.m_pageMap;
  DFProgress& progress = formatter.m_progress;
  progress.OpenSegment(kStepsPerPage * pageMap.size() + kMeasuringSteps, formatter.m_progressShares.margins);

  // The positions of the pages in any window of a marked page, as they were before the estimates.
  IndexedObjIdList windowPages;
  WalkWindows(pageMap, progress, [&](const CPageInfo& page, const Window& window) {
    if (!IsMarked(page)) return;
    for (const CPageInfo* other : window) windowPages.InsertUnique(other->m_pageheaderId);
  });
  std::map<LS_OBJID, PagePositionRecord> positions;
  for (const LS_OBJID pageId : windowPages) CalcPageContentShape(pageMap.at(pageId), positions[pageId]);
  ReportProgress(progress, kMeasuringSteps);

  WalkWindows(pageMap, progress, [](CPageInfo& page, const Window& window) {
    if (IsMarked(page)) EstimateMargins(page, window);
  });

  // By page number; of two pages with the same number, the first one met.
  std::map<int32_t, PagePositionRecord> byNumber;
  const auto gather = [&](LS_OBJID pageId) {
    byNumber.try_emplace(pageMap.at(pageId).m_pageNumber, positions.at(pageId));
  };
  WalkWindows(pageMap, progress, [&](const CPageInfo& page, const Window& window) {
    if (!IsMarked(page)) return;
    for (const CPageInfo* other : window) gather(other->m_pageheaderId);
    for (const LS_OBJID pageId : windowPages) gather(pageId);
  });
  std::vector<PagePositionRecord> records;
  for (const auto& [number, record] : byNumber) records.push_back(record);

  std::vector<PagePositionGroup> groups;
  ConsolidatePositions(records, groups, MemberBands::Keep, Centring::On);
  for (PagePositionGroup& group : groups) {
    for (PagePositionRecord& record : group.members) {
      if (IsMarked(*record.pageInfo)) ApplyPosition(formatter, record);
    }
  }
}
