/*
 * Joins a frame in a column with an adjoining rule line or frame by wrapping the pair, then tries
 * the same on the wrapper. The objects around the column are collected once and block a join whose
 * box would overlap them. The column's areas are sorted first, since neighbours are taken from the
 * list order.
 */
#include "ReadOrder/floating/ExtendFrameInColumn.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/multicolumn/BandList.h"

namespace {

// Those of the frame, and of the multi-column, that the column stands in.
NodeList ObjectsAround(const NupaLColumn& column) {
  const Ref<NupaLMultiColumn> multiColumn = column.m_Parent.As<NupaLMultiColumn>();
  NodeList objects = multiColumn ? multiColumn->m_frames : NodeList();
  if (const Ref<NupaLFramed> frame = (multiColumn ? multiColumn->m_Parent : column.m_Parent).As<NupaLFramed>()) {
    objects.insert(objects.end(), frame->m_frames.begin(), frame->m_frames.end());
  }
  return objects;
}

bool CanJoin(const NupaNode& frame, const NupaNodePtr& neighbour, const NodeList& objects) {
  if (!neighbour.Is(NodeType::RuleLine) && !neighbour.Is(NodeType::Frame)) return false;
  NupaShape both = frame.m_shape;
  both.AddRect(neighbour->Box());
  // The bounding rectangle is tested, so an object in the space between the two blocks the join as
  // well.
  return !AnyNodeOverlaps(objects, NupaShape(both.boundingRect));
}

// The one below, if it will do, or else the one above.
NupaNodePtr NeighbourToJoin(const NodeList& content, NodeList::const_iterator frame, const NodeList& objects) {
  const auto below = std::next(frame);
  if (below != content.end() && CanJoin(**frame, *below, objects)) return *below;
  if (frame != content.begin() && CanJoin(**frame, *std::prev(frame), objects)) return *std::prev(frame);
  return nullptr;
}

}  // namespace

void ExtendFrameInColumn(NupaLColumn& column) {
  const NodeList objects = ObjectsAround(column);
  NodeList& content = column.m_areas;
  SortNodesByKey(content, NodeKey::Top);
  for (auto position = content.begin(); position != content.end();) {
    const NupaNodePtr node = *position;
    const NupaNodePtr neighbour = node.Is<NupaLFramed>() ? NeighbourToJoin(content, position, objects) : nullptr;
    if (!neighbour) {
      ++position;
      continue;
    }
    const Ref<NupaLFramed> wrapper = MakeNode<NupaLFramed>();
    column.InsertAreaAfter(wrapper, node);
    // It also steps off the node before AddFrames gives that a new parent, so the iterator does
    // not rest on an entry that leaves the list. With frame A, rule line R and frame B from the
    // top, the first wrapper holds A and R, the next holds that wrapper and B.
    ++position;  // the wrapper is examined in its turn
    wrapper->AddFrames({node, neighbour});
    wrapper->RecalcShape();
  }
}
