// What layout detection asks a multi-column about its columns.
#include "Nupa/layout/NupaColumnShapeList.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"

namespace {

// Edge comparisons with this value differ: the near-edge flags need a distance below 50, while the
// search for columns beside a line still accepts exactly 50.
constexpr int32_t kEdgeTolerance = 50;  // twips
constexpr double kRuleOverhangShare = 0.2;
constexpr int32_t kMinLinesForJustified = 6;

// Such a column shows its true width; in any other the text may just be too short to reach the edge.
bool IsMostlyJustified(const Ref<NupaLColumn>& column) {
  const NodeStatistics& statistics = column->m_statistics;
  // The halving is an integer division: 7 lines need at least 4 of full width, and so do 6. A
  // column of 5 lines fails even if all of them are full.
  return statistics.lineCount >= kMinLinesForJustified && statistics.fullWidthLines > statistics.lineCount / 2;
}

// An edge that merely touches x does not count as crossed.
bool Crosses(const tagRECT& box, int32_t x) { return box.left < x && x < box.right; }

// Adds one column to the totals. The edge flags are or-ed, so a single near column sets them for
// the whole result, and the distances keep the smallest value seen. The caller must have set both
// distances to a large value first.
void CountOverlappingColumn(const NupaLColumn& column, const tagRECT& box, const tagRECT& band,
                            NupaCoveredColumns& covered) {
  ++covered.overlapCount;
  covered.leftEdgeNear |= std::abs(column.Box().left - box.left) < kEdgeTolerance;
  covered.rightEdgeNear |= std::abs(column.Box().right - box.right) < kEdgeTolerance;
  covered.minTopDistance = std::min(covered.minTopDistance, column.Box().top - band.top);
  covered.minBottomDistance = std::min(covered.minBottomDistance, band.bottom - column.Box().bottom);

  const bool reachesLeft = column.m_extShape.boundingRect.left <= box.left;
  const bool reachesRight = column.m_extShape.boundingRect.right >= box.right;
  if (reachesLeft && reachesRight) ++covered.overlapSpanning;
  // A column that can reach neither edge of the box adds to neither of the two counters.
  if (reachesLeft != reachesRight) ++covered.overlapOneSide;
}

}  // namespace

// The test against the whole shape skips all columns at once, so a column lying outside m_shape
// can be missed.
void NupaLMultiColumn::CollectAreasOverlapping(const NupaShape& shape, NodeList& found) const {
  if (!Overlaps(m_shape, shape)) return;
  for (const Ref<NupaLColumn>& column : m_columns) column->CollectAreasOverlapping(shape, found);
}

// Only x-ranges are compared, so a column far above or below `shape` is found too. Results are
// appended to what `found` already holds.
void NupaLMultiColumn::CollectColumnsOverlappingX(const NupaShape& shape, NodeList& found) const {
  for (const Ref<NupaLColumn>& column : m_columns) {
    if (OverlapsHorizontally(column->Box(), shape.boundingRect)) found.push_back(column);
  }
}

bool NupaLMultiColumn::HasNoTextArea() const { return !FindFirstNodeOfType(*this, NodeType::Area); }

int32_t NupaLMultiColumn::MinColumnGap() const { return NupaColumnShapeList(m_columns).MinGap(); }

NupaLMultiColumn::Range NupaLMultiColumn::GetColumnWidthRange() const {
  const NupaColumnShapeList row(m_columns);
  return {row.MinWidth(ShapeKind::Main), row.MaxWidth(ShapeKind::Main)};
}

// The smallest gap is negative when neighbours overlap, but the largest is never below 0: gaps of
// -30 and -10 give -30 and 0. Fewer than two columns give 0 for both.
NupaLMultiColumn::Range NupaLMultiColumn::GetColumnGapRange() const {
  const NupaColumnShapeList row(m_columns);
  return {row.MinGap(), row.MaxGap()};
}

bool NupaLMultiColumn::RuleLinesFitGap(const NupaNode& first, const NupaNode& second) const {
  const tagRECT& a = first.Box();
  const tagRECT& b = second.Box();
  // The strip runs from the upper node's bottom to the lower node's top, whichever of the two is
  // passed first. Nodes that overlap vertically leave no surface, and the answer is then false.
  const tagRECT gap{std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
                    std::max(a.top, b.top)};
  if (!HasSurface(gap)) return false;

  const NupaShape gapShape(gap);
  // A line may stick out by a fifth of the strip's width on each side. For a strip from 1000 to
  // 6000 that is 1000, so a line may end at 7000 but not at 7001.
  const double tolerance = kRuleOverhangShare * Width(gap);
  return std::ranges::none_of(m_frames, [&](const NupaNodePtr& node) {
    return node.Is<NupaLRuleLine>() && node != &second && Overlaps(node->m_shape, gapShape) &&
           (gap.left - node->Box().left > tolerance || node->Box().right - gap.right > tolerance);
  });
}

NupaLMultiColumn::ColumnPair NupaLMultiColumn::FindColumnsBesideLine(const Ref<NupaLRuleLine>& line) const {
  if (!line || line->IsHorizontal()) return {};
  // Takes the first neighbouring pair whose right column starts no more than the tolerance before
  // the line's right edge. The right edge of the left column is not looked at, so a line running
  // through that column matches as well. The columns must be in order from left to right.
  const auto left = std::ranges::adjacent_find(m_columns, [&box = line->Box()](const auto& a, const auto& b) {
    return box.left + kEdgeTolerance >= a->Box().left && box.right <= b->Box().left + kEdgeTolerance;
  });
  return left == m_columns.end() ? ColumnPair{} : ColumnPair{*left, *std::next(left)};
}

NupaCoveredColumns NupaLMultiColumn::GetCoveredColumns(const NupaNodePtr& node) const {
  NupaCoveredColumns covered;
  if (!node) return covered;
  // Both distances keep this value when no column overlaps the node. For a null node they are left
  // at their defaults.
  covered.minTopDistance = covered.minBottomDistance = kMaxCoordinate;

  const tagRECT& box = node->Box();
  for (const Ref<NupaLColumn>& column : m_columns) {
    // Inside means within the node's room to grow, not its present box. With a box of 1000 to 3000
    // and room from 0 to 6000, a column at 3200 to 6000 is inside without overlapping, and counts
    // as beside only if its own room spans 1000 to 3000.
    if (!ContainsHorizontally(node->m_extShape.boundingRect, column->Box())) {
      ++covered.outsideCount;
      if (Crosses(column->Box(), box.left) || Crosses(column->Box(), box.right)) ++covered.outsideCrossing;
      continue;
    }
    ++covered.insideCount;
    if (OverlapsHorizontally(column->Box(), box)) {
      CountOverlappingColumn(*column, box, Box(), covered);
    } else if (ContainsHorizontally(column->m_extShape.boundingRect, box)) {
      ++covered.insideBeside;
    }
  }
  return covered;
}

void NupaLMultiColumn::ClassifyColumnLayout(int32_t widthTolerance, int32_t gapTolerance) {
  // Clears the results of an earlier call, since the code below only sets bits.
  m_layoutStatus &= ~(LMS_NoColumn | LMS_OneColumn | LMS_EqualWidths | LMS_EqualGaps);
  if (m_columns.size() < 2) {
    m_layoutStatus |= m_columns.empty() ? LMS_NoColumn : LMS_OneColumn;
    return;
  }
  // Widths are less reliable when no column is mostly justified, so half the tolerance is added:
  // 100 becomes 150.
  if (std::ranges::none_of(m_columns, IsMostlyJustified)) widthTolerance += widthTolerance / 2;
  const Range widths = GetColumnWidthRange();
  const Range gaps = GetColumnGapRange();
  if (widths.largest - widths.smallest <= widthTolerance) m_layoutStatus |= LMS_EqualWidths;
  // Two columns have just one gap, so if it is not negative, any tolerance from 0 up sets this
  // flag.
  if (gaps.largest - gaps.smallest <= gapTolerance) m_layoutStatus |= LMS_EqualGaps;
}
