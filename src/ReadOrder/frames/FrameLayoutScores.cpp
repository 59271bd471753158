#include "ReadOrder/frames/FrameLayoutScores.h"

#include <cstdlib>
#include <optional>

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"

namespace {

// In twips.
constexpr int32_t kMaxNegligibleHeight = 79;
constexpr int32_t kWideGap = 500;
constexpr int32_t kClearGap = 200;
constexpr int32_t kTallBandHeight = 2000;

constexpr int32_t kInsetOnPagePoints = 10;
constexpr int32_t kWideGapPoints = 5;
constexpr int32_t kTallBandPoints = 20;
constexpr int32_t kTallPureBandPoints = 40;  // with no area outside its columns
constexpr int32_t kInFlowPoints = 10;

// In percent.
constexpr int32_t kTellingShare = 30;
constexpr int32_t kDominantShare = 50;
constexpr int32_t kTellingColumnTextShare = 40;

bool IsInsetOnPage(const NupaLFramed& frame, const tagRECT& page) {
  const tagRECT& box = frame.Box();
  return frame.m_Parent.Is(NodeType::LogPage) && box.left != 0 && box.top != 0 && box.right != page.right &&
         box.bottom != page.bottom;
}

bool IsNegligible(const NupaNodePtr& node) {
  return node.Is(NodeType::Area) && Height(node->Box()) <= kMaxNegligibleHeight;
}

bool HasPlacedAreas(const NupaLMultiColumn& multiColumn) {
  return std::ranges::any_of(multiColumn.m_frames, [](const NupaNodePtr& placed) {
    return static_cast<bool>(FindFirstNodeOfType(*placed, NodeType::Area));
  });
}

void ScoreIsolation(const NupaLFramed& frame, FrameScores& scores) {
  const std::vector<NupaNodePtr> children = SortedByKey(NodesOf(frame.m_list), NodeKey::Top);
  const auto gapAbove = [&children](size_t index) -> std::optional<int32_t> {
    if (index == 0 || index == children.size() || IsNegligible(children[index - 1]) || IsNegligible(children[index])) {
      return std::nullopt;
    }
    return std::abs(children[index]->Box().top - children[index - 1]->Box().bottom);
  };

  for (size_t index = 0; index < children.size(); ++index) {
    bool standsClear = true;
    for (const std::optional<int32_t> gap : {gapAbove(index), gapAbove(index + 1)}) {
      if (gap && *gap > kWideGap) scores.AddForProse(kWideGapPoints);
      if (gap && *gap <= kClearGap) standsClear = false;
    }
    const Ref<NupaLMultiColumn> band = children[index].As<NupaLMultiColumn>();
    if (band && standsClear && Height(band->Box()) > kTallBandHeight) {
      scores.AddForProse(HasPlacedAreas(*band) ? kTallBandPoints : kTallPureBandPoints);
    }
  }
}

void ScoreOverlaps(const NupaLFramed& frame, const NodeList& placedObjects, FrameScores& scores) {
  for (const NupaNodePtr& placed : placedObjects) {
    if (Overlaps(placed->m_shape, frame.m_shape)) scores.AddForProse(FrameScores::kSurelyKept);
  }
}

void ScoreColumnContext(const NupaLFramed& frame, FrameScores& scores) {
  const Ref<NupaLColumn> column = frame.m_Parent.As<NupaLColumn>();
  if (!column) return;
  NupaNodePtr host = column->m_Parent;
  if (const Ref<NupaLMultiColumn> band = host.As<NupaLMultiColumn>()) {
    if (ContainsNode(band->m_columns, column) && column->m_areas.size() > 1) scores.AddForBox(kInFlowPoints);
    ScoreOverlaps(frame, band->m_frames, scores);
    host = band->m_Parent;
  }
  if (const Ref<NupaLFramed> outer = host.As<NupaLFramed>()) ScoreOverlaps(frame, outer->m_frames, scores);
}

// The sums of the statistics may have wrapped.
int64_t Surface(int32_t statistic) { return static_cast<uint32_t>(statistic); }

// In 64 bits: a page's surface times 100 does not fit in 32, and a wrapped share would be meaningless.
int32_t Percent(int64_t part, int64_t whole) { return whole == 0 ? 0 : static_cast<int32_t>(part * 100 / whole); }

// One for each percent above a telling share, two above a dominant one.
int32_t SharePoints(int32_t percent) {
  return std::max(percent - kTellingShare, 0) + std::max(percent - kDominantShare, 0);
}

int64_t PlainColumnSurface(const NodeStatistics& content) {
  const int64_t withoutPictures = Surface(content.columnSurface - content.columnPictureSurface);
  const int64_t detectedTables = Surface(content.markedTableSurface);
  return withoutPictures > detectedTables ? withoutPictures - detectedTables : withoutPictures;
}

void ScoreContentShares(const NupaLFramed& frame, FrameScores& scores) {
  const NodeStatistics& content = frame.m_statistics;
  const int64_t covered = Surface(content.surface);
  if (Percent(covered, static_cast<int64_t>(ShapeSurface(frame.m_shape))) <= kTellingShare) return;

  const int64_t aligned = Surface(content.fullWidthSurface + content.leftAlignedSurface + content.rightAlignedSurface);
  scores.keepScore += SharePoints(Percent(Surface(content.fullWidthSurface), covered));
  scores.keepScore += SharePoints(Percent(PlainColumnSurface(content), covered));
  scores.AddForFlow(SharePoints(Percent(aligned, covered)));
}

void ScoreMultiColumnShares(const NupaLFramed& frame, FrameScores& scores) {
  const int64_t covered = Surface(frame.m_statistics.surface);
  int32_t alignedShare = 0;
  int32_t columnTextShare = 0;
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    const NodeStatistics& band = multiColumn->m_statistics;
    alignedShare += Percent(Surface(band.fullWidthSurface + band.leftAlignedSurface), covered);
    if (band.columnTextSurface == 0) continue;
    columnTextShare += Percent(Surface(band.columnTextSurface + band.columnFrameSurface), covered);
  }
  scores.AddForFlow(SharePoints(alignedShare));
  if (columnTextShare > kTellingColumnTextShare) scores.AddForFlow(SharePoints(columnTextShare));
}

}  // namespace

FrameScores ScoreFrameLayout(const NupaLFramed& frame, const NupaLogPage& page) {
  FrameScores scores;
  if (IsInsetOnPage(frame, page.Box())) scores.AddForProse(kInsetOnPagePoints);
  ScoreIsolation(frame, scores);
  ScoreColumnContext(frame, scores);
  ScoreContentShares(frame, scores);
  ScoreMultiColumnShares(frame, scores);
  return scores;
}
