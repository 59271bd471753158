#include "ReadOrder/grow/HintedColumns.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaColumnShapeList.h"
#include "Nupa/layout/NupaLFramed.h"

namespace {

constexpr int32_t kMaxWidthDifference = 30;  // twips

// Thrown at a hint whose shapes overlap; the growing step ends for the page, and detection goes on without it.
constexpr int kOverlappingHint = 0;

// Placed from the left edge of the first column's growth limit, the hint is pushed right until each shape covers its
// column and keeps within the column's growth limit; every push checks the columns again from the first.
bool Fits(const ColumnLayout& hint, const ColumnList& columnList) {
  if (hint.size() != columnList.size()) return false;
  const std::vector<Ref<NupaLColumn>> columns(columnList.begin(), columnList.end());
  if (Width(GrowthLimitOf(*columns.front())) == 0) return false;
  const int32_t hintLeft = hint.front().boundingRect.left;
  int32_t placedLeft = GrowthLimitOf(*columns.front()).left;
  for (size_t i = 0; i < columns.size();) {
    const tagRECT& hinted = hint[i].boundingRect;
    const tagRECT& box = columns[i]->Box();
    const tagRECT& limit = GrowthLimitOf(*columns[i]);
    if (Width(limit) == 0 || Width(box) == 0 || Width(hinted) == 0) return false;
    const int32_t left = placedLeft + (hinted.left - hintLeft);
    const int32_t right = left + Width(hinted);
    int32_t push = 0;
    if (left < limit.left) {
      push = limit.left - left;
    } else if (left > box.left) {
      return false;
    } else if (right < box.right) {
      push = box.right - right;
    } else if (right > limit.right) {
      return false;
    }
    if (push > 0) {
      placedLeft += push;
      if (placedLeft < 0 || left + push < 0) return false;
      i = 0;
      continue;
    }
    if (i + 1 < hint.size() && hint[i + 1].boundingRect.left < hinted.right) throw kOverlappingHint;
    ++i;
  }
  return true;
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
