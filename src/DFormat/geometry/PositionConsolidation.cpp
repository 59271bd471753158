#include "DFormat/geometry/PositionConsolidation.h"

#include <cstdlib>
#include <span>

#include "DFormat/geometry/GridLength.h"
#include "DFormat/geometry/PageAlignment.h"

namespace {

// A page is centred when its side margins differ by less than this part of their mean, or together take less than
// that part of its width.
constexpr float kMaxMarginImbalance = 0.5f;
constexpr float kNarrowMarginsShare = 0.3f;

// A header and a footer are made equally high when they nearly are.
constexpr double kMaxBandRatio = 1.25;
constexpr int32_t kMaxBandDifference = 179;
// How far a band may grow towards the content to reach the grid.
constexpr int32_t kMaxSnapDistance = 60;

void Centre(PagePositionRecord& record) {
  const CPageInfo& page = *record.pageInfo;
  const int32_t left = page.m_margin.left;
  const int32_t right = page.m_margin.right;
  const bool balanced = page.m_hasMargin && kMaxMarginImbalance * static_cast<float>((left + right) / 2) >
                                                static_cast<float>(std::abs(left - right));
  const bool narrow =
      kNarrowMarginsShare * static_cast<float>(record.pageSize.width) > static_cast<float>(left + right);
  if (balanced || narrow) {
    record.displacement.x = (left + right + page.m_idealpagesize.width - record.pageSize.width) / 2 - left;
  }
}

void SetShiftLimits(PagePositionRecord& page) {
  const int32_t height = page.pageSize.height;
  page.lowestShift = -(page.HasHeader()    ? page.headerRect.top
                       : page.HasContent() ? page.ContentRect().top
                                           : height / 2);
  page.highestShift = page.HasFooter()    ? height - page.footerRect.bottom
                      : page.HasContent() ? height - page.ContentRect().bottom
                                          : height / 2;
}

// Nothing when the page does not fit into the run.
std::optional<int32_t> BestOffset(const PagePositionRecord& run, const PagePositionRecord& page, bool irregular) {
  double bestScore = -1;
  int32_t best = 0;
  for (const auto kind :
       {AlignmentKind::Header, AlignmentKind::Content, AlignmentKind::Footer, AlignmentKind::Extent}) {
    const std::optional<int32_t> offset = FindAlignmentOffset(run, page, kind, irregular);
    if (!offset) continue;
    const double score = ScoreAlignment(run, page, kind, *offset);
    if (score > bestScore) {
      bestScore = score;
      best = *offset;
    }
  }
  return bestScore < 0 ? std::nullopt : std::optional(best);
}

// Of equally common units, the one that reached its count last.
LengthUnit CommonestUnit(const std::vector<PagePositionRecord>& pages) {
  std::map<LengthUnit, int> counts;
  LengthUnit commonest = pages.front().unit;
  for (const PagePositionRecord& page : pages) {
    const int count = ++counts[page.unit];
    if (count >= counts[commonest]) commonest = page.unit;
  }
  return commonest;
}

// The run that the first of the pages begins.
PagePositionGroup FormRun(std::span<PagePositionRecord> pages) {
  PagePositionGroup group;
  PagePositionRecord& run = group.consolidated;
  run.pageSize = pages.front().pageSize;
  const bool irregular = HasIrregularLayout(pages.front());
  for (PagePositionRecord& page : pages) {
    SetShiftLimits(page);
    if (HasIrregularLayout(page) != irregular) break;
    const std::optional<int32_t> offset = group.members.empty() ? 0 : BestOffset(run, page, irregular);
    if (!offset) break;
    page.displacement.y = *offset;
    run = UnitedParts(std::move(run), MovedParts(page, 0, *offset));
    group.members.push_back(page);
  }
  run.unit = CommonestUnit(group.members);
  return group;
}

bool PartsCross(const PagePositionRecord& run) {
  if (!run.HasContent()) return Overlaps(run.headerRect, run.footerRect);
  return Overlaps(run.ContentRect(), run.headerRect) || Overlaps(run.ContentRect(), run.footerRect);
}

// The height at which a band would reach the edge of some member's sheet.
int32_t BandHeightLimit(const PagePositionGroup& group) {
  int32_t limit = kMaxCoordinate;
  const auto consider = [&](const PagePositionRecord& page) {
    if (page.HasHeader()) limit = std::min(limit, page.headerRect.bottom);
    if (page.HasFooter()) limit = std::min(limit, page.pageSize.height - page.footerRect.top);
  };
  consider(group.consolidated);
  for (const PagePositionRecord& member : group.members) consider(member);
  return limit;
}

// The height that both bands are to have; nothing when each keeps its own.
std::optional<int32_t> CommonBandHeight(const PagePositionGroup& group) {
  const PagePositionRecord& run = group.consolidated;
  if (!run.HasHeader() || !run.HasFooter()) return std::nullopt;
  const auto [lower, higher] = std::minmax({Height(run.headerRect), Height(run.footerRect)});
  const bool alike =
      Height(run.headerRect) == 0 || higher < kMaxBandRatio * lower || higher - lower <= kMaxBandDifference;
  return alike && BandHeightLimit(group) > higher ? std::optional(higher) : std::nullopt;
}

// A band's edges are given as distances from its side of the sheet. The inner one moves onto the grid when the band is
// to become high enough to reach it.
int32_t SnappedInnerEdge(int32_t outer, int32_t inner, int32_t height, int32_t gap) {
  double line = 0;
  const LengthUnit found = ChooseGridLength(LengthUnit::Inch, GridPosition::Highest, inner,
                                            inner + std::clamp(gap, 0, kMaxSnapDistance), line);
  return found != LengthUnit::Unknown && height > line - outer ? static_cast<int32_t>(line) : inner;
}

void AdjustBands(PagePositionGroup& group) {
  const std::optional<int32_t> commonHeight = CommonBandHeight(group);
  PagePositionRecord& run = group.consolidated;
  if (run.HasHeader()) {
    tagRECT& header = run.headerRect;
    const int32_t height = commonHeight.value_or(Height(header));
    const int32_t gap = run.HasContent() ? run.ContentRect().top - header.bottom : 0;
    header.bottom = SnappedInnerEdge(header.top, header.bottom, height, gap);
    header.top = header.bottom - height;
  }
  if (run.HasFooter()) {
    tagRECT& footer = run.footerRect;
    const int32_t sheet = run.pageSize.height;
    const int32_t height = commonHeight.value_or(Height(footer));
    const int32_t gap = run.HasContent() ? footer.top - run.ContentRect().bottom : 0;
    footer.top = sheet - SnappedInnerEdge(sheet - footer.bottom, sheet - footer.top, height, gap);
    footer.bottom = footer.top + height;
  }
}

void ShareBands(PagePositionGroup& group) {
  AdjustBands(group);
  for (PagePositionRecord& member : group.members) {
    const PagePositionRecord shared = MovedParts(group.consolidated, -member.displacement.x, -member.displacement.y);
    member.headerRect = shared.headerRect;
    member.contentShape = shared.contentShape;
    if (member.HasFooter()) member.footerRect = shared.footerRect;
  }
}

}  // namespace

int32_t ConsolidatePagePositions(std::vector<PagePositionRecord>& pages, std::vector<PagePositionGroup>& groups,
                                 MemberBands bands) {
  for (std::span rest(pages); !rest.empty(); rest = rest.subspan(groups.back().members.size())) {
    PagePositionGroup& group = groups.emplace_back(FormRun(rest));
    if (bands == MemberBands::Share && !PartsCross(group.consolidated)) ShareBands(group);
  }
  return static_cast<int32_t>(pages.size());
}

void ConsolidatePositions(std::vector<PagePositionRecord>& pages, std::vector<PagePositionGroup>& groups,
                          MemberBands bands, Centring centring) {
  if (centring == Centring::On) {
    for (PagePositionRecord& page : pages) Centre(page);
  }
  ConsolidatePagePositions(pages, groups, bands);
}
