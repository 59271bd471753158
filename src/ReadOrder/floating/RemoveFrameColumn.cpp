/*
 * Collects the columns below a frame and resolves those that carry LCT_InFrameList, going through
 * the frames inside a column before the column itself. The parent decides the way: under a frame
 * the column becomes a band, under a multi-column it is dissolved into its areas or wrapped in a
 * new frame. The mark is cleared whenever a column is moved, so a later run passes over it. A form
 * zone is left as it is.
 */
#include "ReadOrder/floating/RemoveFrameColumn.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/multicolumn/BandList.h"

namespace {

constexpr NodeTypeMask kContentTypes{NodeType::Area, NodeType::Frame};

// It becomes a band of its own, unless another band stands beside it.
void ResolveInFrame(const Ref<NupaLColumn>& column, NupaLFramed& frame) {
  // Only the vertical extents are compared. With a band at the same height, the column keeps its
  // place and its mark.
  const auto isBeside = [&](const NupaNodePtr& band) { return OverlapsVertically(band->Box(), column->Box()); };
  if (std::ranges::any_of(frame.m_multiColumns, isBeside)) return;
  frame.RemoveFrame(column);
  frame.AddNewMultiColumn()->AddColumnGrowShape(column);
  GrowToOneRect(frame.m_shape, column->m_shape);
  column->m_Type &= ~LCT_InFrameList;
}

NodeList ContentAround(const NupaLColumn& column, const NupaLMultiColumn& multiColumn) {
  NodeList content;
  const auto gather = [&content](const auto& nodes) {
    for (const auto& node : nodes) CollectNodesOfTypes(*node, kContentTypes, content);
  };
  gather(multiColumn.m_frames);
  // So far the list holds only what came from m_frames, where the column itself may stand. Its own
  // areas would count as overlapping it, so they leave before the other columns are gathered.
  content.remove_if([&column](const NupaNodePtr& node) { return node->m_Parent == &column; });
  gather(multiColumn.m_columns);
  if (const Ref<NupaLFramed> frame = multiColumn.m_Parent.As<NupaLFramed>()) gather(frame->m_frames);
  return content;
}

void Dissolve(NupaLColumn& column, NupaLMultiColumn& multiColumn) {
  // The areas are handed over while the column still lists them; clearing first would leave
  // nothing to add.
  multiColumn.AddFramesGrowShape(column.m_areas);
  column.m_areas.clear();
  column.DetachFromParent(true);
  column.m_Type &= ~LCT_InFrameList;
}

void WrapInFrame(const Ref<NupaLColumn>& column, NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_list.size() > 1) column->DetachFromParent(true);
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->SetStorage(multiColumn.m_storage);
  const Ref<NupaLMultiColumn> band = frame->AddNewMultiColumn();
  band->AddColumn(column);
  band->UpdateShape(false);
  column->m_Type &= ~LCT_InFrameList;
  frame->RecalcShape();

  // AddFrame may change the shape, so it is put back: wrapping a column must not alter the extent
  // of the multi-column.
  const NupaShape shape = multiColumn.m_shape;
  multiColumn.AddFrame(frame);
  multiColumn.m_shape = shape;
}

void ResolveInMultiColumn(const Ref<NupaLColumn>& column, NupaLMultiColumn& multiColumn) {
  if (AnyNodeOverlaps(ContentAround(*column, multiColumn), column->m_shape)) {
    Dissolve(*column, multiColumn);
  } else if (multiColumn.m_list.size() != 1 || multiColumn.m_columns.size() != 1) {
    // A column that is the only child and stands in m_columns needs no frame and is left alone. An
    // only child outside m_columns is wrapped.
    WrapInFrame(column, multiColumn);
  }
}

}  // namespace

void RemoveFrameColumn(const Ref<NupaLFramed>& frame) {
  if (frame->HasFlag(LFT_FormZone)) return;
  for (const Ref<NupaLColumn>& column : CollectNodes<NupaLColumn>(*frame)) {
    for (const Ref<NupaLFramed>& inner : CollectNodes<NupaLFramed>(*column)) RemoveFrameColumn(inner);
    if (!column->HasMark(LCT_InFrameList)) continue;
    if (const Ref<NupaLFramed> parent = column->m_Parent.As<NupaLFramed>()) {
      ResolveInFrame(column, *parent);
    } else if (const Ref<NupaLMultiColumn> multiColumn = column->m_Parent.As<NupaLMultiColumn>()) {
      ResolveInMultiColumn(column, *multiColumn);
    }
  }
}
