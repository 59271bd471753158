#include "ReadOrder/grow/HintedColumns.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaColumnShapeList.h"
#include "Nupa/layout/NupaLFramed.h"

namespace {

constexpr int32_t kMaxWidthDifference = 30;  // twips

// Such a hint is passed over, not thrown at: an odd record of a neighbouring page must not end this page's growing
// step.
bool HasOverlappingColumns(const ColumnLayout& hint) {
  const auto overlap = [](const NupaShape& a, const NupaShape& b) {
    return b.boundingRect.left < a.boundingRect.right;
  };
  return std::adjacent_find(hint.begin(), hint.end(), overlap) != hint.end();
}

// Every column bounds the shift of the hint from both sides; it fits when some shift is left.
bool Fits(const ColumnLayout& hint, const ColumnList& columns) {
  if (hint.size() != columns.size() || HasOverlappingColumns(hint)) return false;
  int32_t leastShift = kMinCoordinate;
  int32_t mostShift = kMaxCoordinate;
  auto shape = hint.begin();
  for (const Ref<NupaLColumn>& column : columns) {
    const tagRECT& hinted = (shape++)->boundingRect;
    const tagRECT& box = column->Box();
    const tagRECT& limit = GrowthLimitOf(*column);
    if (Width(hinted) == 0 || Width(box) == 0 || Width(limit) == 0) return false;
    leastShift = std::max({leastShift, limit.left - hinted.left, box.right - hinted.right});
    mostShift = std::min({mostShift, box.left - hinted.left, limit.right - hinted.right});
  }
  const int32_t hintLeft = hint.front().boundingRect.left;
  const int32_t placedLeft = hintLeft + leastShift;
  const bool movedOffPage = placedLeft < 0 && placedLeft > GrowthLimitOf(*columns.front()).left;
  return leastShift <= mostShift && !movedOffPage;
}

// In a frame that shows, the columns must also fill it from side to side.
bool SuitsEnclosingFrame(const NupaLMultiColumn& multiColumn, const tagRECT& columns) {
  const Ref<NupaLFramed> frame = multiColumn.FindAncestor<NupaLFramed>();
  if (!frame) return true;
  const bool isPlain = !HasOwnBackground(*frame) && !IsDrawnLine(frame->m_border.left);
  return ContainsHorizontally(GrowthLimitOf(*frame), columns) &&
         (isPlain || ContainsHorizontally(columns, frame->Box()));
}

void AlignWithLayouts(const ColumnLayouts& layouts, const ColumnList& columns) {
  int32_t previousRight = 0;
  for (const Ref<NupaLColumn>& column : columns) {
    const SideMoves moves = ColumnAlignmentMoves(layouts, *column, previousRight);
    if (moves.left != 0) column->ExtendLeft(moves.left);
    if (moves.right != 0) column->ExtendRight(moves.right);
    previousRight = column->Box().right;
  }
}

void WidenFrameToTheRight(NupaLFramed& frame, const ColumnList& columns) {
  int32_t right = frame.Box().right;
  for (const Ref<NupaLColumn>& column : columns) {
    if (!IsVoidRect(column->Box())) right = std::max(right, column->Box().right);
  }
  frame.m_shape.ExtendRight(right - frame.Box().right);
}

}  // namespace

std::optional<ColumnLayout> MatchHintLayout(const ColumnLayouts& hints, const NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.empty()) return std::nullopt;
  for (const ColumnLayout& hint : hints) {
    if (Fits(hint, multiColumn.m_columns)) return hint;
  }
  return std::nullopt;
}

std::optional<ColumnLayout> MatchHintSingleColumn(const ColumnLayouts& hints, const NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.size() != 1) return std::nullopt;
  NupaShape shape = multiColumn.m_columns.front()->m_shape;
  for (const ColumnLayout& hint : hints) {
    if (hint.size() != 1) continue;
    const int32_t difference = std::abs(Width(shape.boundingRect) - Width(hint.front().boundingRect));
    if (difference > kMaxWidthDifference) continue;
    shape.ExtendLeft(difference / 2);
    shape.ExtendRight(difference - difference / 2);
    return ColumnLayout{shape};
  }
  return std::nullopt;
}

bool AdoptHintedLayout(const ColumnLayouts& hints, ColumnLayouts& layouts, NupaLFramed& frame,
                       NupaLMultiColumn& multiColumn) {
  std::optional<ColumnLayout> hint = MatchHintLayout(hints, multiColumn);
  if (!hint) hint = MatchHintSingleColumn(hints, multiColumn);
  if (!hint) return false;

  NupaColumnShapeList row(multiColumn.m_columns);
  row.AlignEdges(*hint);
  if (!SuitsEnclosingFrame(multiColumn, row.GetBoundingShape().boundingRect)) return false;

  row.RestoreShapes();
  AlignWithLayouts(layouts, multiColumn.m_columns);
  RecordFinalColumnLayout(layouts, multiColumn);
  WidenFrameToTheRight(frame, multiColumn.m_columns);
  return true;
}
