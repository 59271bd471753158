/*
 * Grows a shape from the seed's box in up to three attempts: by overlaps, then towards the top,
 * then towards the bottom. Each attempt starts from the last accepted shape and is dropped whole
 * when one of its nodes may not be moved. Areas of an accepted attempt leave their columns at
 * once, so the next attempt already meets them as floating objects. What is gathered at the end
 * moves into a new frame in the multi-column.
 */
#include "ReadOrder/shared/BuildFrameAroundNode.h"

#include <cstdlib>
#include <optional>

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/shared/ShapeGrowth.h"

namespace {

// In twips.
constexpr int32_t kAlignmentLimit = 100;
constexpr int32_t kMaxLiftedHeight = 1440;

struct Gathering {
  NupaShape shape;
  NodeList nodes;
  NodeList areasToLift;
};

bool IsNear(int32_t a, int32_t b) { return std::abs(a - b) < kAlignmentLimit; }

// An area that lines up with its column must lie at the end of the box towards which it has lost more of its zone.
bool CanLeaveColumn(const NupaLArea& area, const NupaLColumn& column, const tagRECT& gathered) {
  // With an original shape from 1000 to 3000 and a box from 1800 to 2700, `up` is 800 and `down`
  // is 300: the area may leave at the top of the gathered box, but not at its bottom. An area that
  // is off both column edges skips this test.
  const tagRECT& box = area.Box();
  if (Height(box) > kMaxLiftedHeight) return false;
  if (!IsNear(box.left, column.Box().left) && !IsNear(box.right, column.Box().right)) return true;
  const int32_t up = box.top - area.m_OShape.boundingRect.top;
  const int32_t down = area.m_OShape.boundingRect.bottom - box.bottom;
  return IsNear(box.top, gathered.top) ? up >= down : up <= down && IsNear(box.bottom, gathered.bottom);
}

// False rejects the whole attempt, not just this node. The gathered shape has finished growing by
// now, so `CanLeaveColumn` compares with its final box.
bool Admit(const NupaNodePtr& node, Gathering& gathering) {
  gathering.nodes.push_back(node);
  const Ref<NupaLArea> area = node.As<NupaLArea>();
  if (!area) return true;
  if (area->m_sign & SGN_HeaderORFooter) return false;
  if (area->m_Parent.Is(NodeType::Frame)) return IsTransparent(*area->m_Parent);

  const Ref<NupaLColumn> column = area->m_Parent.As<NupaLColumn>();
  if (!column || !column->HasMark(LCT_InColumnList)) return true;
  gathering.areasToLift.push_back(area);
  return CanLeaveColumn(*area, *column, gathering.shape.boundingRect);
}

bool IsNestedFrame(const NupaNodePtr& node) {
  return node.Is(NodeType::Frame) && node->m_Parent && !node->m_Parent.Is(NodeType::LogPage);
}

// The nested frames stand in for their content. False when the shape reaches out of one.
bool ClimbToFrames(Gathering& gathering) {
  NodeList& nodes = gathering.nodes;
  // After a replacement the entry is not advanced, so the next round tests the frame's own parent
  // and climbs on through deeper nesting. Two areas of one frame leave a single entry for it; a
  // second one would move the frame twice.
  for (auto entry = nodes.begin(); entry != nodes.end();) {
    const NupaNodePtr parent = (*entry)->m_Parent;
    if (!IsNestedFrame(parent)) {
      ++entry;
    } else if (!Contains(parent->Box(), gathering.shape.boundingRect)) {
      return false;
    } else if (ContainsNode(nodes, parent)) {
      entry = nodes.erase(entry);
    } else {
      *entry = parent;
    }
  }
  return true;
}

// Without a side the shape only takes in what overlaps it.
std::optional<Gathering> Gather(NupaNodeShapeObject& objects, const NupaShape& start, std::optional<ShapeSides> side) {
  Gathering gathering{start, {}, {}};
  NupaNodeShapeObject::Positions hits;
  if (side) {
    ExtendShapeToNeighbours(objects, gathering.shape, *side, hits);
  } else {
    GrowShapeByOverlaps(objects, gathering.shape, hits);
  }
  for (const auto& hit : hits) {
    if (!Admit(hit->node, gathering)) return std::nullopt;
  }
  if (!ClimbToFrames(gathering)) return std::nullopt;
  return gathering;
}

// Column and multi-column are looked up before the move, since the way to them leads through the
// area's parent. Empty columns go before the shape is updated, so that they do not count in it.
void LiftOutOfColumn(const NupaNodePtr& area) {
  const Ref<NupaLColumn> column = area->m_Parent.As<NupaLColumn>();
  const Ref<NupaLMultiColumn> multiColumn = column ? column->m_Parent.As<NupaLMultiColumn>() : nullptr;
  if (!multiColumn) return;
  column->RemoveArea(area);
  multiColumn->AddFrameGrowShape(area);
  multiColumn->RemoveEmptyColumns();
  multiColumn->UpdateShape(false);
}

void TakeOutOfContainer(const NupaNodePtr& node) {
  if (const Ref<NupaLFramed> frame = node->m_Parent.As<NupaLFramed>()) {
    frame->RemoveFrame(node);
    // A container that loses its last member is detached, so no empty shell stays behind.
    if (frame->m_list.empty()) frame->DetachFromParent(true);
  } else if (const Ref<NupaLMultiColumn> multiColumn = node->m_Parent.As<NupaLMultiColumn>()) {
    multiColumn->RemoveFrame(node);
    if (multiColumn->m_list.empty()) {
      multiColumn->DetachFromParent(true);
    } else {
      multiColumn->UpdateShape(false);
    }
  }
}

}  // namespace

void BuildFrameAroundNode(NupaLMultiColumn& multiColumn, const NupaNode& seed, NupaNodeShapeObject& objects) {
  Gathering accepted{NupaShape(seed.Box()), {}, {}};
  // A rejected side does not end the loop: the bottom is still tried from the shape accepted
  // before. An accepted attempt replaces the earlier one, its node list included.
  for (const std::optional<ShapeSides>& side : {std::optional<ShapeSides>(), {ShapeSides::Top}, {ShapeSides::Bottom}}) {
    std::optional<Gathering> attempt = Gather(objects, accepted.shape, side);
    if (!attempt) continue;
    accepted = std::move(*attempt);
    for (const NupaNodePtr& area : accepted.areasToLift) LiftOutOfColumn(area);
  }

  // The new frame cannot hold what it stands in.
  for (NupaNodePtr outer = multiColumn.Self(); outer; outer = outer->m_Parent) accepted.nodes.remove(outer);
  // A frame needs at least two nodes and a shape that reaches beyond the seed.
  if (accepted.nodes.size() < 2 || !accepted.shape.IsSet() || Contains(seed.Box(), accepted.shape.boundingRect)) return;

  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  multiColumn.AddFrameGrowShape(frame);
  for (const NupaNodePtr& node : accepted.nodes) {
    TakeOutOfContainer(node);
    frame->AddFrameGrowShape(node);
  }
}
