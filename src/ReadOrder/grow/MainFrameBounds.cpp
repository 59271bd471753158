/*
 * Works out how far the main frame may grow and, after growth, sets it to the box of its content.
 * SetMainFrameGrowLimit only writes the limit and the content margins and leaves the frame's box
 * as it is. FitMainFrameToContent replaces the box and takes along the areas and single columns
 * that lay on its edges. Both turn a difference between two boxes into one distance per side
 * through Overhangs.
 */
#include "ReadOrder/grow/MainFrameBounds.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideEdge.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/grow/EdgeMoves.h"
#include "ReadOrder/shared/UnionShapeOfNodes.h"

namespace {

// In twips.
constexpr int32_t kChildSlack = 30;
constexpr int32_t kSideMargin = 200;
constexpr int32_t kGridStep = 20;

tagRECT RoomWantedByChildren(const NupaLFramed& frame) {
  tagRECT room = kUnsetRect;
  for (const NupaNodePtr& child : frame.m_list) {
    room = UnionOfSetBoxes(room, Inflated(ExpandedBoxOf(*child), kChildSlack, 0));
    if (const NupaLMultiColumn* multiColumn = child->As<NupaLMultiColumn>()) {
      // The objects in a multi-column's frame list are added separately, so that they ask for room
      // even where they reach beyond the multi-column's own box.
      room = UnionOfSetBoxes(room, UnionShapeOfNodes(multiColumn->m_frames, ShapeKind::Expanded).boundingRect);
    }
  }
  return room;
}

// Right and bottom gain a full step even when they are on the grid already. A left of 1015 becomes
// 1000, a right of 1015 becomes 1020, and a right of 1020 becomes 1040.
tagRECT OutwardsOntoGrid(const tagRECT& box) {
  const auto truncated = [](int32_t value) { return value / kGridStep * kGridStep; };
  return {truncated(box.left), box.top - std::abs(box.top % kGridStep), truncated(box.right) + kGridStep,
          truncated(box.bottom) + kGridStep};
}

// How far the content sticks out of the frame's box; 0 where it stays inside.
_LS_MARGIN Overhangs(const tagRECT& content, const tagRECT& box) {
  return {.top = std::max(box.top - content.top, 0),
          .bottom = std::max(content.bottom - box.bottom, 0),
          .right = std::max(content.right - box.right, 0),
          .left = std::max(box.left - content.left, 0)};
}

// Each edge must equal the frame's old edge exactly. An area that starts even one twip further in
// keeps its left side.
void MoveAreaWithEdges(NupaNode& area, const tagRECT& frameBox, const _LS_MARGIN& moves) {
  if (area.Box().left == frameBox.left) area.ExtendLeft(moves.left);
  if (area.Box().top == frameBox.top) area.ExtendTop(moves.top);
  if (area.Box().right == frameBox.right) area.ExtendRight(moves.right);
  if (area.Box().bottom == frameBox.bottom) area.ExtendBottom(moves.bottom);
}

// Works from the outside in: if the multi-column or its column is off the edge, nothing inside it
// is touched. The areas are then tested one by one. The multi-column must have a column, which the
// caller checks.
void MoveSingleColumnWithEdge(NupaLMultiColumn& multiColumn, SideEdge side, int32_t edge, int32_t move) {
  const auto follows = [&](NupaNode& node) {
    if (side.Of(node) != edge) return false;
    side.Extend(node, move);
    return true;
  };
  NupaLColumn& column = *multiColumn.m_columns.front();
  if (!follows(multiColumn) || !follows(column)) return;
  for (const NupaNodePtr& node : column.m_areas) follows(*node);
}

}  // namespace

void SetMainFrameGrowLimit(NupaLFramed& frame, _LS_SIZE pageSize) {
  if (StandsOut(frame)) {
    frame.m_extShape = NupaShape(frame.Box());
    return;
  }
  const tagRECT limit =
      Intersection(OutwardsOntoGrid(Inflated(RoomWantedByChildren(frame), kSideMargin, 0)), PageRect(pageSize));
  frame.m_extShape = NupaShape(limit);

  const _LS_MARGIN room = Overhangs(limit, frame.Box());
  // Margins are negative where they reach outwards. With the frame's left at 1000 and the limit's
  // at 760, the left margin is -240; a side where the limit lies inside the box gets 0.
  frame.m_contentMargins = {.top = -room.top, .bottom = -room.bottom, .right = -room.right, .left = -room.left};
}

void FitMainFrameToContent(NupaLFramed& frame) {
  if (StandsOut(frame) || frame.HasFlag(LFT_FormZone)) return;
  // Taken before any child moves, because the children are compared with the old edges.
  const tagRECT box = frame.Box();
  const tagRECT content = UnionOfLayoutBoxes(
      CollectContent(frame, {NodeType::Area, NodeType::Column, NodeType::Frame, NodeType::RuleLine}));
  const _LS_MARGIN moves = Overhangs(content, box);

  for (const NupaNodePtr& child : frame.m_list) {
    if (child.Is(NodeType::Area)) MoveAreaWithEdges(*child, box, moves);
    NupaLMultiColumn* multiColumn = child->As<NupaLMultiColumn>();
    if (multiColumn && multiColumn->m_columns.size() == 1) {
      MoveSingleColumnWithEdge(*multiColumn, SideEdge::Left(), box.left, moves.left);
      MoveSingleColumnWithEdge(*multiColumn, SideEdge::Right(), box.right, moves.right);
    }
  }
  // The moves above are never negative, but the frame itself can also shrink here, when its
  // content lies inside the old box.
  frame.m_shape = NupaShape(content);
}
