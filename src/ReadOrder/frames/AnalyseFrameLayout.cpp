/*
 * Looks through the bands of a frame for frames that merely group content inside a column, and
 * removes or reduces them. Placed frames are handled by recursion, frames among a column's areas
 * by ExamineFrame. There a frame with a single column is dissolved at once; otherwise its bands
 * are lifted out, trimmed, or tried as tables, in that order. The result says whether the walk
 * through that column goes on, and a stop does not affect the other columns.
 */
#include "ReadOrder/frames/AnalyseFrameLayout.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/frames/FrameContent.h"
#include "ReadOrder/frames/LiftMultiColumns.h"
#include "ReadOrder/shared/OwnColumn.h"
#include "ReadOrder/tables/ConvertTable2Area.h"
#include "ReadOrder/tables/CreateTableFromFrame.h"

namespace {

// Columns of running text, in twips.
constexpr int32_t kMinTextColumnWidth = 2001;
constexpr int32_t kMaxWidthSpread = 199;
constexpr int32_t kMaxGutter = 999;

enum class ColumnWalk { Continue, Stop };

// Nothing marks it as a real frame.
bool OnlyGroupsItsContent(const NupaLFramed& frame) {
  // Rule lines are the only placed objects allowed, because dissolving moves just the
  // multi-columns and discards the rest with the frame.
  return !frame.HasFlag(LFT_TextOnImage | LFT_FormZone) && !StandsOut(frame) && !frame.m_list.empty() &&
         std::ranges::all_of(frame.m_frames, [](const NupaNodePtr& placed) { return placed.Is(NodeType::RuleLine); });
}

bool IsSingleColumn(const NupaLFramed& frame) {
  if (frame.m_multiColumns.size() != 1) return false;
  const NupaLMultiColumn& band = *frame.m_multiColumns.front();
  return band.m_frames.empty() && band.m_columns.size() == 1;
}

bool HasSeveralColumns(const Ref<NupaLMultiColumn>& band) { return band->m_columns.size() > 1; }

// Columns of 3000 and 3199 twips can pass as running text, those of 3000 and 3200 cannot, as the
// spread exceeds 199. One gutter of at most 999 is enough, since the smallest is tested.
bool HasTextColumns(const Ref<NupaLMultiColumn>& band) {
  const NupaLMultiColumn::Range widths = band->GetColumnWidthRange();
  return HasSeveralColumns(band) && widths.smallest >= kMinTextColumnWidth &&
         widths.largest - widths.smallest <= kMaxWidthSpread && band->GetColumnGapRange().smallest <= kMaxGutter;
}

// One rectangle as wide as the first box and as high as the second.
NupaShape SpanOf(const tagRECT& wide, const tagRECT& high) {
  return NupaShape(tagRECT{wide.left, high.top, wide.right, high.bottom});
}

void TryConvertColumnsToTable(CROD& rod, const NupaLFramed& frame, const Ref<NupaLMultiColumn>& band) {
  // Running text in columns is no table, so such a band keeps its columns.
  if (HasTextColumns(band) || !MayBecomeTable(rod, *band)) return;
  const Ref<NupaLTable> table =
      CreateTableFromFrame(NodeList(band->m_list), SpanOf(frame.Box(), band->Box()), frame.m_backgroundColor, true);
  if (!table) return;
  // The grid as built keeps slivers and rows that nothing sets apart; the table gets those a reader sees.
  table->SimplifyGrid();
  const Ref<NupaLArea> area = ConvertTable2Area(rod, table);
  area->CleanupContent();
  AddOwnColumn(*band, area);
  band->UpdateShape(false);
}

// The frame's rule lines go with it.
void DissolveIntoColumn(NupaLColumn& column, const Ref<NupaLFramed>& frame) {
  // The frame serves as the anchor behind which its content is inserted, so it can be discarded
  // only afterwards.
  PourIntoColumn(frame->m_multiColumns, column, frame);
  DiscardNode(frame);
}

// Only the middle multi-columns stay in the frame.
void Trim(NupaLColumn& column, const Ref<NupaLFramed>& frame, const FrameBands& bands) {
  const NodePosition place = std::find(column.m_areas.begin(), column.m_areas.end(), frame);
  // Leading content must end up before the frame, hence behind its predecessor, or first in the
  // column when the frame has none. Trailing content goes right behind the frame.
  PourIntoColumn(bands.leading, column, place == column.m_areas.begin() ? nullptr : *std::prev(place));
  PourIntoColumn(bands.trailing, column, frame);
  // The rule lines go to the nearest frame around the column. Without one they stay where they
  // are.
  if (const Ref<NupaLFramed> outerFrame = column.FindAncestor<NupaLFramed>()) {
    outerFrame->AddFrames(CollectNodesOfType(*frame, NodeType::RuleLine));
  }

  const tagRECT before = frame->Box();
  frame->RecalcShape();
  // The width is kept and the height follows the bands that remain. A box from 0 to 5000 across
  // and 1000 to 9000 down, whose remaining bands reach from 2000 to 6000, becomes 0 to 5000 by
  // 2000 to 6000.
  frame->m_shape = SpanOf(before, frame->Box());
}

ColumnWalk ExamineFrame(CROD& rod, const Ref<NupaLColumn>& column, const Ref<NupaLFramed>& frame) {
  if (!IsSingleColumn(*frame)) {
    const FrameBands bands(*frame);
    if (LiftMultiColumns(column, frame, bands)) return ColumnWalk::Stop;
    if (bands.hasPlacedObjects) {
      Trim(*column, frame, bands);
      return ColumnWalk::Continue;
    }
    // No band has placed objects at this point, so the complex ones are those with several
    // columns.
    for (const Ref<NupaLMultiColumn>& band : bands.complex) TryConvertColumnsToTable(rod, *frame, band);
    // The bands are read again after the table attempts. One that still has several columns keeps
    // the frame from being dissolved, as pouring takes only the first column of a band.
    if (frame->m_multiColumns.empty() || std::ranges::any_of(frame->m_multiColumns, HasSeveralColumns)) {
      return ColumnWalk::Stop;
    }
  }
  DissolveIntoColumn(*column, frame);
  return ColumnWalk::Continue;
}

// These walks go over copies of the lists: what a step puts into a list is not examined again.
void AnalyseFrameLayoutInColumn(CROD& rod, const Ref<NupaLColumn>& column) {
  for (const Ref<NupaLFramed>& frame : NodesOf<NupaLFramed>(column->m_areas)) {
    if (OnlyGroupsItsContent(*frame) && ExamineFrame(rod, column, frame) == ColumnWalk::Stop) return;
  }
}

void AnalyseFrameLayoutInMultiColumn(CROD& rod, const NupaLMultiColumn& band) {
  for (const Ref<NupaLFramed>& placed : NodesOf<NupaLFramed>(band.m_frames)) AnalyseFrameLayout(rod, placed);
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(band.m_columns)) AnalyseFrameLayoutInColumn(rod, column);
}

}  // namespace

void AnalyseFrameLayout(CROD& rod, const Ref<NupaLFramed>& frame) {
  for (const Ref<NupaLMultiColumn>& band : NodesOf<NupaLMultiColumn>(frame->m_multiColumns)) {
    AnalyseFrameLayoutInMultiColumn(rod, *band);
  }
}
