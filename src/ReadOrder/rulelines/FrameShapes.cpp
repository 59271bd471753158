/*
 * Serves the steps of rule-line analysis with common work on the spatial list, on boxes and on
 * lists of lines. The helpers that add to the spatial list rebuild it at once, so it can be
 * searched right after.
 */
#include "ReadOrder/rulelines/FrameShapes.h"

#include <cmath>

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"

namespace {

constexpr double kMaxSmallTextSurface = 1'000'000;  // square twips
constexpr int32_t kMaxSmallTextLetters = 250;

}  // namespace

NupaNodeShapeObject IndexNodes(const NupaNode& container, const NodeList& nodes) {
  NupaNodeShapeObject shapes(container.m_shape);
  shapes.AddNodes(nodes);
  shapes.Build();
  return shapes;
}

void AddToIndex(NupaNodeShapeObject& shapes, const NupaNodePtr& node) {
  shapes.AddNodes({node});
  shapes.Build();
}

Ref<NupaLFramed> AddIndexedFrame(NupaLFramed& parent, NupaNodeShapeObject& shapes, const tagRECT& box) {
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->m_shape = NupaShape(box);
  parent.AddFrameGrowShape(frame);
  AddToIndex(shapes, frame);
  return frame;
}

void MoveBetweenFrames(NupaLFramed& source, NupaLFramed& target, const NupaNodePtr& node) {
  // The spatial list is not touched here, so a caller that has the node indexed must bring the
  // list up to date itself.
  source.RemoveFrame(node);
  target.AddFrameGrowShape(node);
}

NupaNodeShapeObject::Positions EntriesWithRectIn(NupaNodeShapeObject& shapes, const tagRECT& box) {
  return shapes.FindOverlapping(NupaShape(box), NupaNodeShapeObject::OverlapTest::Rectangles);
}

NupaNodeShapeObject::Positions EntriesWithBoxIn(NupaNodeShapeObject& shapes, const tagRECT& box) {
  return shapes.FindOverlapping(NupaShape(box), NupaNodeShapeObject::OverlapTest::Boxes);
}

tagRECT BoxAround(NupaShape shape, const NupaShape& other) {
  GrowToOneRect(shape, other);
  return shape.boundingRect;
}

int32_t BoxDistance(const tagRECT& a, const tagRECT& b) {
  // A positive overlap is a shared extent, a negative one a gap. Overlaps of 200 and -50 give a
  // distance of 50, -30 and -40 give the corner distance 50, and 200 and 15 give 15.
  const int32_t horizontal = HorizontalOverlap(a, b);
  const int32_t vertical = VerticalOverlap(a, b);
  if (horizontal >= 0 && vertical <= 0) return -vertical;
  if (horizontal <= 0 && vertical >= 0) return -horizontal;
  if (horizontal > 0) return std::min(horizontal, vertical);
  // In doubles, as the squares can exceed 32 bits. The cap keeps the cast in range.
  const double squared = static_cast<double>(horizontal) * horizontal + static_cast<double>(vertical) * vertical;
  return static_cast<int32_t>(std::min<double>(std::sqrt(squared), kMaxCoordinate));
}

bool IsLargeTextArea(const NupaNodePtr& node) {
  // Both limits must be passed: a big area with 250 characters or fewer is not body text here.
  return node.Is<NupaLArea>() && !IsPictureArea(node) && ShapeSurface(node->m_shape) > kMaxSmallTextSurface &&
         node->m_charNumber > kMaxSmallTextLetters;
}

RuleLineList::iterator DropFramedLines(RuleLineList& lines, RuleLineList::iterator position, const NodeList& nodes) {
  const auto isFramed = [&nodes](const Ref<NupaLRuleLine>& line) { return ContainsNode(nodes, line); };
  // Found before the removal, which drops only framed lines and so leaves this iterator valid. The
  // line at the position is passed over even if it stays in the list.
  const auto next = std::find_if_not(std::next(position), lines.end(), isFramed);
  lines.remove_if(isFramed);
  return next;
}
