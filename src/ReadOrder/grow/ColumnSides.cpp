#include "ReadOrder/grow/ColumnSides.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "ReadOrder/grow/RoundLength.h"

namespace {

// In twips.
constexpr int32_t kMaxStretchInPlainFrame = 399;
constexpr int32_t kMaxOffCentre = 199;  // the difference of the two margins

// To a round width near the wanted one; it is rounded up when it would narrow the column.
int32_t GrowthToRoundWidth(const NupaLColumn& column, int32_t wantedWidth) {
  const int32_t growth = RoundLength(wantedWidth) - Width(column.Box());
  return growth >= 0 ? growth : RoundLength(wantedWidth, SnapPrecision::Up) - Width(column.Box());
}

// The edge that is settled last makes the width round. A preset other than 0 replaces what the column asks for.
void GrowOpenSides(NupaLColumn& column, int32_t leftmost, SideMoves presets = {}) {
  const tagRECT& box = column.Box();
  const tagRECT wanted = ExpandedBoxOf(column);
  if (!IsSnapped(column, SGN_LeftSnapped)) {
    const int32_t wish = IsSnapped(column, SGN_RightSnapped) ? GrowthToRoundWidth(column, box.right - wanted.left)
                                                             : box.left - wanted.left;
    SnapLeft(column, std::max(std::min(box.left - leftmost, presets.left != 0 ? presets.left : wish), 0));
  }
  if (!IsSnapped(column, SGN_RightSnapped)) {
    const int32_t wish = presets.right != 0 ? presets.right : GrowthToRoundWidth(column, wanted.right - box.left);
    SnapRight(column, std::max(std::min(GrowthLimitOf(column).right - box.right, wish), 0));
  }
}

SideMoves OfOpenSides(const NupaLColumn& column, SideMoves moves) {
  return {IsSnapped(column, SGN_LeftSnapped) ? 0 : moves.left, IsSnapped(column, SGN_RightSnapped) ? 0 : moves.right};
}

SideMoves DistancesToSides(const tagRECT& box, const tagRECT& bounds) {
  return {std::max(box.left - bounds.left, 0), std::max(bounds.right - box.right, 0)};
}

bool IsCentredSingleColumn(const NupaLMultiColumn& multiColumn, const tagRECT& frameBox) {
  const int32_t leftMargin = multiColumn.Box().left - frameBox.left;
  const int32_t rightMargin = frameBox.right - multiColumn.Box().right;
  return multiColumn.m_columns.size() == 1 && leftMargin != 0 && rightMargin != 0 &&
         std::abs(leftMargin - rightMargin) <= kMaxOffCentre;
}

}  // namespace

void ConsolidateMultiColumns(ColumnLayouts& layouts, const NupaLFramed& frame) {
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    if (multiColumn->m_columns.size() < 2) continue;
    int32_t previousRight = 0;
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
      if (IsSnapped(*column, kBothSidesSnapped)) continue;
      const SideMoves moves = OfOpenSides(*column, ColumnAlignmentMoves(layouts, *column, previousRight));
      if (moves.left != 0) SnapLeft(*column, moves.left);
      if (moves.right != 0) SnapRight(*column, moves.right);
      GrowOpenSides(*column, std::max(GrowthLimitOf(*column).left, previousRight));
      RecordColumnLayout(layouts, *multiColumn);
      previousRight = column->Box().right;
    }
  }
}

void WidenColumnsToLayouts(ColumnLayouts& layouts, const NupaLFramed& frame) {
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
      if (IsSnapped(*column, kBothSidesSnapped)) continue;
      const LayoutEdges edges = FindLayoutEdgesAround(layouts, *column);
      if (!edges.Any()) continue;
      SideMoves moves = MovesToEdges(*column, edges);
      if (moves == SideMoves{}) moves = MovesToWidth(*column, edges.width);
      if (SnapOutwards(*column, OfOpenSides(*column, moves))) RecordColumnLayout(layouts, *multiColumn);
    }
  }
}

void GrowSingleColumnsToFrame(const NupaLFramed& frame) {
  const tagRECT& frameLimit = GrowthLimitOf(frame);
  const int32_t maxStretch = StandsOut(frame) ? kMaxCoordinate : kMaxStretchInPlainFrame;
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    if (multiColumn->m_columns.size() != 1) continue;
    NupaLColumn& column = *multiColumn->m_columns.front();
    const tagRECT& limit = GrowthLimitOf(column);
    const SideMoves moves = DistancesToSides(column.Box(), frameLimit);
    if (limit.left <= frameLimit.left && moves.left <= maxStretch) SnapLeft(column, moves.left);
    if (limit.right >= frameLimit.right && moves.right <= maxStretch) SnapRight(column, moves.right);
  }
}

void GrowOpenColumnSides(ColumnLayouts& layouts, const NupaLFramed& frame) {
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    if ((multiColumn->m_sign & SGN_HeaderORFooter) != 0) continue;
    const bool isCentred = IsCentredSingleColumn(*multiColumn, frame.Box());
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
      if (IsSnapped(*column, kBothSidesSnapped)) continue;
      const SideMoves presets = isCentred ? DistancesToSides(column->Box(), frame.Box()) : SideMoves{};
      GrowOpenSides(*column, GrowthLimitOf(*column).left, presets);
      RecordColumnLayout(layouts, *multiColumn);
    }
  }
}
