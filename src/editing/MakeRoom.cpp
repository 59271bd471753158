#include "editing/MakeRoom.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/physical/NupaPZone.h"
#include "editing/Edits.h"
#include "editing/StoreSync.h"
#include "editing/undo/NodeUndoElements.h"

namespace {

constexpr NodeTypeMask kTakesNoRoom{NodeType::None,      NodeType::PFont,     NodeType::ParaStyle,
                                    NodeType::CharStyle, NodeType::Article,   NodeType::Group,
                                    NodeType::Font,      NodeType::FieldCode, NodeType::CrossRef};

// A node without a shape says nothing about where its children lie.
bool IsOutOfTheWay(const NupaNode& node, const NupaShape& region) {
  return kTakesNoRoom.Contains(node.GetType()) || (node.m_shape.IsSet() && !Overlaps(node.m_shape, region));
}

bool HasZoneIn(const NupaNode& node, const NupaShape& region) {
  const NupaLArea* area = node.As<NupaLArea>();
  return area && area->m_pZone && Overlaps(area->m_pZone->m_shape, region);
}

bool CanGiveWayItself(const NupaNode& node, const NupaShape& region) {
  switch (node.GetType()) {
    case NodeType::Para:
    case NodeType::TextLine:
    case NodeType::RuleLine:
      return NupaShape(node.m_shape).SubtractAllRects(region);
    case NodeType::Table:
    case NodeType::Cell:
      return !Overlaps(node.m_shape, region);
    case NodeType::Frame:
      return node.As<NupaLFramed>()->m_extraFrame;
    default:
      return !HasZoneIn(node, region);
  }
}

tagRECT BoxOfContent(const NupaNode& container) {
  std::optional<tagRECT> box;
  for (const NupaNodePtr& child : container.m_list) {
    if (child.Is(NodeType::RuleLine) || IsVoidRect(child->Box())) continue;
    box = Union(box.value_or(child->Box()), child->Box());
  }
  return box.value_or(kUnsetRect);
}

// A frame that kept its box would no longer hold what grew in it: it grows just enough to take that in. Where its
// content stays inside, and when it holds nothing, it keeps its edges: a frame may stand off its content, as a
// bordered box does.
void TakeInContent(CRTPageFormatter& editor, const NupaNodePtr& frame) {
  const tagRECT content = BoxOfContent(*frame);
  if (content == kUnsetRect || Contains(frame->Box(), content)) return;
  RecordAttributes(editor, frame);
  frame->m_shape = NupaShape(UnionOfSetBoxes(frame->Box(), content));
  WriteAndReport(editor, frame);
}

// What moves with an area's edges.
NodeList DependentsOf(const NupaNode& node) {
  NodeList dependents = node.m_list;
  const NupaLArea* area = node.As<NupaLArea>();
  if (area && area->m_pZone) dependents.push_back(area->m_pZone);
  return dependents;
}

NeighbourGaps RoomOf(const NupaNodePtr& node, CTLOShapeObjects& shapes) {
  const CTLOShapeObjects::Position entry = shapes.Find(node);
  if (entry == shapes.end() || entry->recordCount == 0) return {};
  NeighbourGaps gaps = shapes.GapsAround(*entry);
  // A side that touches or overlaps a neighbour has no room: its mark is no distance, and would throw the edge far off.
  for (int32_t* gap : {&gaps.up, &gaps.down, &gaps.left, &gaps.right}) {
    if (*gap == NeighbourGaps::kOverlap) *gap = 0;
  }
  return gaps;
}

}  // namespace

bool CanCutShapeFromObject(const NupaNode& node, const NupaShape& region) {
  if (IsOutOfTheWay(node, region)) return true;
  const auto givesWay = [&region](const NupaNodePtr& child) { return CanCutShapeFromObject(*child, region); };
  return CanGiveWayItself(node, region) && std::ranges::all_of(node.m_list, givesWay);
}

void CutShapeFromObject(CRTPageFormatter& editor, const NupaNodePtr& node, const NupaShape& region) {
  if (IsOutOfTheWay(*node, region) || HasZoneIn(*node, region)) return;
  CutShapeFromObjects(editor, node->m_list, region);
  switch (node->GetType()) {
    case NodeType::Para:
    case NodeType::Picture:
    case NodeType::TextLine:
      RecordAttributes(editor, node);
      node->m_shape.SubtractAllRects(region);
      return WriteAndReport(editor, node);
    case NodeType::Column:
    case NodeType::MultiColumn:
      RecordAttributes(editor, node);
      node->m_shape = NupaShape(BoxOfContent(*node));
      return WriteAndReport(editor, node);
    case NodeType::Frame:
      return TakeInContent(editor, node);
    default:
      return CutAreaForRegion(editor, node, region);
  }
}

void CutShapeFromObjects(CRTPageFormatter& editor, const NodeList& nodes, const NupaShape& region) {
  for (const NupaNodePtr& node : NodesOf(nodes)) CutShapeFromObject(editor, node, region);
}

bool GrowNodeIntoFreeSpace(CRTPageFormatter& editor, const NupaNodePtr& node, CTLOShapeObjects& shapes) {
  if (!node->m_Parent) return false;
  const tagRECT& limit = node->m_Parent->Box();
  const tagRECT& box = node->Box();
  if (box.left <= limit.left || box.right >= limit.right) return false;

  // The edges carry the node's paragraphs and zone along: they get undo elements and store writes of their own, or
  // undo would leave them where the growth put them.
  const NodeList dependents = DependentsOf(*node);
  RecordAttributes(editor, node);
  for (const NupaNodePtr& dependent : dependents) editor.m_undoList.NewModifyElement(dependent, UndoReport::Quiet);

  const NeighbourGaps room = RoomOf(node, shapes);
  node->ExtendLeft(std::min(box.left - limit.left, room.left));
  node->ExtendRight(std::min(limit.right - box.right, room.right));
  node->ExtendTop(std::min(box.top - limit.top, room.up));
  node->ExtendBottom(std::min(limit.bottom - box.bottom, room.down));

  for (const NupaNodePtr& dependent : dependents) WriteNode(*dependent);
  WriteAndReport(editor, node);
  return true;
}
