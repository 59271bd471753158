/*
 * Lets each frame reach out for its neighbours step by step, as long as a step scores high enough,
 * and then moves what the final shape overlaps into the frame. A frame that does not grow is
 * searched for inner frames in the same way, with an index of its own. Within one container the
 * index is shared, so what one frame has taken in is gone for those after it.
 */
#include "ReadOrder/rulelines/ExtendAllFramesAndPictures.h"

#include <array>
#include <optional>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/rulelines/FrameGrowthScore.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/shared/CoversShape.h"
#include "ReadOrder/shared/RemoveEmptyNodeChain.h"
#include "ReadOrder/shared/ShapeGrowth.h"

namespace {

constexpr int32_t kMinGrowthScore = 81;
constexpr std::array kGrowthOrder{ShapeSides::All, ShapeSides::Top, ShapeSides::Bottom, ShapeSides::Left,
                                  ShapeSides::Right};

// The first step that scores well. A direction with nothing to reach for ends the search.
std::optional<NupaShape> NextStep(const NupaNodePtr& node, const NupaShape& present, NupaNodeShapeObject& index) {
  // Growth on all sides is tried first, and single sides only when that scores below
  // kMinGrowthScore. Each trial starts again from the present shape.
  for (const ShapeSides sides : kGrowthOrder) {
    NupaShape trial = present;
    NupaNodeShapeObject::Positions hits;
    if (!ExtendShapeToNeighbours(index, trial, sides, hits)) break;
    NodeList newObjects;
    for (const NupaNodeShapeObject::Position& hit : hits) {
      // Only objects that the step newly brings in are scored, not the node itself or what its
      // shape covers already.
      if (hit->node != node && !CoversEveryRect(present, hit->node->m_shape)) newObjects.push_back(hit->node);
    }
    if (ScoreFrameGrowth(present, trial, newObjects) >= kMinGrowthScore) return trial;
  }
  return std::nullopt;
}

void TakeIn(NupaLFramed& frame, const NupaShape& shape, NupaNodeShapeObject& index) {
  for (const auto& hit : index.FindOverlapping(shape, NupaNodeShapeObject::OverlapTest::Rectangles)) {
    const NupaNodePtr node = hit->node;
    if (node == &frame) continue;
    // Kept because AddFrame gives the node a new parent, and the column it leaves may have become
    // empty.
    const NupaNodePtr oldParent = node->m_Parent;
    index.RemoveNodeOfEntry(hit);
    frame.AddFrame(node);
    if (oldParent.Is(NodeType::Column)) RemoveEmptyNodeChain(oldParent);
  }
  frame.m_shape = shape;
  index.RefreshShapes();
}

}  // namespace

void ExtendAllFramesAndPictures(const NupaLFramed& container) {
  const NodeList objects = CollectContent(container, kBoxContentTypes);
  NupaNodeShapeObject index = IndexNodes(container, objects);
  for (const Ref<NupaLFramed>& frame : SortedByKey(NodesOf<NupaLFramed>(objects), NodeKey::Surface)) {
    // A frame that an earlier one has taken in is no longer in the index. It cannot grow here, but
    // its content is still searched.
    if (!ExtendFrameToNeighbours(frame, index)) ExtendAllFramesAndPictures(*frame);
  }
}

bool ExtendFrameToNeighbours(const NupaNodePtr& node, NupaNodeShapeObject& index) {
  const Ref<NupaLFramed> frame = node.As<NupaLFramed>();
  if (!node || index.Find(node) == index.end() || (frame && frame->m_extraFrame) || StandsOut(*node)) return false;

  std::optional<NupaShape> grown = NextStep(node, node->m_shape, index);
  if (!grown) return false;
  while (std::optional<NupaShape> further = NextStep(node, *grown, index)) grown = std::move(further);
  // For a node that is no frame, the result only tells that growth is possible: neither its shape
  // nor the index changes.
  if (frame) TakeIn(*frame, *grown, index);
  return true;
}
