// Replaces frames by their content.
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"

namespace {

void TakeOverLooks(NupaLArea& area, const NupaLFramed& frame) {
  area.m_shape = frame.m_shape;
  area.m_border = frame.m_border;
  area.m_backgroundColor = frame.m_backgroundColor;
  area.m_distfromtext = frame.m_distfromtext;
  if (const NupaNodePtr band = frame.FindAncestorOfType(NodeType::MultiColumn)) area.LimitDistancesTo(band->Box());
}

}  // namespace

void NupaLFramed::DissolveInto(NupaNode& container, NodePosition position) {
  const NupaNodePtr self = this;
  const NodeList areas = CollectContent(*this, {NodeType::Area});
  if (areas.size() == 1) TakeOverLooks(*areas.front().As<NupaLArea>(), *this);
  position = InsertChildNodesAfter(container, position, areas);
  // Before the frame goes: a container that is empty by then would go with it.
  InsertChildNodesAfter(container, position, CollectContent(*this, {NodeType::RuleLine}));
  DetachFromParent(true);
  ReleaseReferences();
}

void NupaLFramed::MoveChildrenTo(NupaNode& container, NodePosition position) {
  InsertChildNodesAfter(container, position, m_list);
  DetachFromParent(true);
}

void NupaLFramed::DissolveStackedMultiColumns() {
  // It keeps growing: a multi-column is only dissolved when all those before it were.
  NodeList content;
  for (const Ref<NupaLMultiColumn>& multiColumn : NodesOf<NupaLMultiColumn>(m_multiColumns)) {
    CollectNodesOfTypes(*multiColumn, {NodeType::Area, NodeType::RuleLine}, content);
    if (!IsStacked(content)) continue;
    AddFramesGrowShape(content);
    if (multiColumn->m_list.empty()) RemoveFromParent(multiColumn);
  }
}

void NupaLColumn::DissolveFrame(Ref<NupaLFramed> frame, NodePosition position) {
  NodeList content = CollectContent(*frame, {NodeType::Area});
  content.splice(content.end(), CollectContent(*frame, {NodeType::RuleLine}));
  const auto entry = position == m_list.end() ? m_areas.end() : std::find(m_areas.begin(), m_areas.end(), *position);
  m_areas.splice(entry == m_areas.end() ? m_areas.begin() : std::next(entry), content);
  frame->DissolveInto(*this, position);
}

void NupaLColumn::ReplaceSingleAreaFrames(NodePosition position) {
  const NupaNodePtr self = this;  // a column that is left empty leaves the tree
  // It keeps growing: a frame's content must also lie below that of the frames before it.
  NodeList content;
  for (const Ref<NupaLFramed>& frame : NodesOf<NupaLFramed>(m_areas)) {
    if (frame->m_list.size() != 1) {
      std::ranges::copy_if(frame->m_list, std::back_inserter(content),
                           [](const NupaNodePtr& child) { return child.Is<NupaLArea>() || child.Is<NupaLFramed>(); });
      if (!IsStacked(content)) continue;
    }
    if (position != m_list.end() && *position == frame) position = PositionBefore(m_list, position);
    DissolveFrame(frame, position);
  }
}

void NupaLMultiColumn::ReplaceSingleAreaFrames() {
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(m_columns)) {
    column->ReplaceSingleAreaFrames(column->m_list.end());
  }
}

void NupaLFramed::ReplaceSingleAreaFrames() {
  for (const Ref<NupaLMultiColumn>& multiColumn : NodesOf<NupaLMultiColumn>(m_multiColumns)) {
    multiColumn->ReplaceSingleAreaFrames();
  }
}
