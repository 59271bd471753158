// Takes the nesting that no reader would see out of a frame: columns, multi-columns and transparent frames.
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/Anchors.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"

namespace {

// These three return the child to go on with. Content that they append to the frame is examined in its turn.

NodePosition FlattenChildFrame(NupaLFramed& frame, NodePosition cursor) {
  const Ref<NupaLFramed> nested = cursor->As<NupaLFramed>();
  if (nested->m_extraFrame && nested->m_list.empty()) {
    ++cursor;
    if (const NupaNodePtr page = frame.FindAncestorOfType(NodeType::LogPage)) {
      frame.RemoveFrame(nested);
      AppendChildNode(*page, nested);
    }
    return cursor;
  }

  nested->m_extraFrame = false;
  if (!IsTransparent(*nested)) {
    nested->FlattenNestedFrames();
    return std::next(cursor);
  }
  frame.AddFramesGrowShape(nested->m_list);
  ++cursor;
  frame.RemoveChild(nested);
  return cursor;
}

NodePosition FlattenChildMultiColumn(NupaLFramed& frame, NodePosition cursor) {
  const NodePosition before = PositionBefore(frame.m_list, cursor);
  cursor->As<NupaLMultiColumn>()->DissolveIntoFrame(&frame);
  return before == frame.m_list.end() ? frame.m_list.begin() : std::next(before);
}

NodePosition FlattenChildColumn(NupaLFramed& frame, NodePosition cursor) {
  const Ref<NupaLColumn> column = cursor->As<NupaLColumn>();
  column->FlattenFramesInto(&frame);
  ++cursor;
  if (column->m_list.empty()) DiscardNode(column);
  return cursor;
}

// A frame that only holds another frame of the same size becomes that frame.
void MergeCoincidingFrame(NupaLFramed& frame) {
  if (frame.m_frames.size() != 1 || frame.m_list.empty()) return;
  const Ref<NupaLFramed> inner = frame.m_list.front().As<NupaLFramed>();
  if (!inner || inner->Box() != frame.Box()) return;

  if (inner->HasDecoration()) frame.m_border = inner->m_border;
  if (inner->m_backgroundColor != L_C_DefBackground) frame.m_backgroundColor = inner->m_backgroundColor;
  frame.AddFramesGrowShape(inner->m_list);
  frame.RemoveFrame(inner);
}

}  // namespace

void NupaLFramed::FlattenNestedFrames() {
  for (NodePosition cursor = m_list.begin(); cursor != m_list.end();) {
    switch ((*cursor)->GetType()) {
      case NodeType::Frame:
        cursor = FlattenChildFrame(*this, cursor);
        break;
      case NodeType::MultiColumn:
        cursor = FlattenChildMultiColumn(*this, cursor);
        break;
      case NodeType::Column:
        cursor = FlattenChildColumn(*this, cursor);
        break;
      default:
        ++cursor;
    }
  }
  MergeCoincidingFrame(*this);
  m_multiColumns.clear();
  PassAnchorToChildren(*this);
}

void NupaLColumn::FlattenFramesInto(const NupaNodePtr& target) {
  const Ref<NupaLFramed> frame = target.As<NupaLFramed>();
  if (!frame) return;

  for (const NupaNodePtr& node : NodesOf(m_areas)) {
    const Ref<NupaLFramed> nested = node.As<NupaLFramed>();
    // Asked first: flattening may give the frame the looks of one inside it.
    const bool dissolves = nested && IsTransparent(*nested);
    if (nested) nested->FlattenNestedFrames();
    if (dissolves) {
      frame->AddFramesGrowShape(nested->m_list);
      DiscardNode(nested);
    } else {
      frame->AddFrameGrowShape(node);
    }
  }
  m_areas.clear();
}

void NupaLMultiColumn::DissolveIntoFrame(const NupaNodePtr& target) {
  const Ref<NupaLFramed> frame = target.As<NupaLFramed>();
  if (!frame) return;

  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(m_list)) {
    column->FlattenFramesInto(frame);
    column->m_Type &= ~LCT_InColumnList;
    if (column->m_list.empty()) DiscardNode(column);
  }
  frame->AddFramesGrowShape(m_list);
  DiscardNode(this);
}
