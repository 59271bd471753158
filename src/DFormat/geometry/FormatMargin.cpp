#include "DFormat/geometry/FormatMargin.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/geometry/PageSizeEstimate.h"
#include "DFormat/geometry/PositionConsolidation.h"
#include "DFormat/headerfooter/apply/AreaModifications.h"
#include "dorvu/LogicalPage.h"

namespace {

using Pages = std::span<CPageInfo* const>;

constexpr uint32_t kStepsPerPage = 3;
constexpr uint32_t kMeasuringSteps = 3;

bool IsMarked(const CPageInfo& page) {
  return page.NeedsWork(DFM_MarginConsolidation) && page.HasState(L_PS_PAGE_FORMATTED);
}

// Visits each marked page with its window: itself and the pages on either side.
template <class Visit>
void ForEachMarkedPage(Pages pages, DFProgress& progress, Visit visit) {
  const int count = static_cast<int>(pages.size());
  for (int index = 0; index < count; ++index) {
    const int first = std::max(index - kComparedPages, 0);
    const int end = std::min(index + kComparedPages + 1, count);
    if (IsMarked(*pages[index])) visit(*pages[index], pages.subspan(first, end - first));
    ReportProgress(progress, 1);
  }
}

// Of the pages in any window, in document order.
std::vector<PagePositionRecord> MeasurePositions(Pages pages, DFProgress& progress) {
  std::map<int32_t, CPageInfo*> byNumber;
  ForEachMarkedPage(pages, progress, [&](const CPageInfo&, Pages window) {
    for (CPageInfo* page : window) byNumber.emplace(page->m_pageNumber, page);
  });
  std::vector<PagePositionRecord> records;
  for (const auto& [number, page] : byNumber) CalcPageContentShape(*page, records.emplace_back());
  ReportProgress(progress, kMeasuringSteps);
  return records;
}

void Displace(CPageInfo& page, tagPOINT displacement) {
  if (displacement.x != 0) page.m_delta.x = displacement.x;
  if (displacement.y != 0) page.m_delta.y = displacement.y;
  L_LPGSetDisplacement(page.m_logicalPage, page.m_delta.x, page.m_delta.y);
}

void EstimateMargins(CPageInfo& page, Pages window) {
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
  const std::vector<CPageInfo*> pages = formatter.PagesInOrder();
  DFProgress& progress = formatter.m_progress;
  progress.OpenSegment(kStepsPerPage * pages.size() + kMeasuringSteps, formatter.m_progressShares.margins);

  std::vector<PagePositionRecord> records = MeasurePositions(pages, progress);
  ForEachMarkedPage(pages, progress, EstimateMargins);
  ReportProgress(progress, pages.size());

  std::vector<PagePositionGroup> groups;
  ConsolidatePositions(records, groups, MemberBands::Keep, Centring::On);
  for (PagePositionGroup& group : groups) {
    for (PagePositionRecord& record : group.members) {
      if (IsMarked(*record.pageInfo)) ApplyPosition(formatter, record);
    }
  }
}
