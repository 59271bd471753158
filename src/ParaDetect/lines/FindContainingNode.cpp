#include "ParaDetect/lines/FindContainingNode.h"

#include "Nupa/base/NupaNode.h"

namespace {

constexpr float kMostOfALineReachingIn = 0.5f;  // of the line's box that an inner zone covers

bool HoldsPoint(const NupaShape& shape, tagPOINT point) {
  if (shape.rects.size() < 2) return Contains(shape.boundingRect, point);
  return std::ranges::any_of(shape.rects, [point](const tagRECT& rect) { return Contains(rect, point); });
}

bool HoldsBox(const NupaShape& shape, const tagRECT& box) {
  if (shape.rects.size() < 2) return Contains(shape.boundingRect, box);
  return std::ranges::any_of(shape.rects, [&box](const tagRECT& rect) { return Contains(rect, box); });
}

double SurfaceOfRects(const NupaShape& shape) { return shape.rects.empty() ? 0 : ShapeSurface(shape); }

}  // namespace

NupaNodePtr FindContainingNode(const NodeList& containers, const NupaNode& node, bool orOverlapping) {
  const tagPOINT centre{CenterX(node.Box()), CenterY(node.Box())};
  if (centre == tagPOINT{}) return nullptr;

  std::vector<NupaNodePtr> candidates;
  for (const NupaNodePtr& container : containers) {
    if (HoldsPoint(container->m_shape, centre)) candidates.push_back(container);
  }
  const auto holdsWhole = [&node](const NupaNodePtr& container) { return HoldsBox(container->m_shape, node.Box()); };
  // A zone that the recogniser drew inside another is smaller than the one around it, and a line of the outer zone
  // that reaches into its box would be taken from its paragraph: an area that holds the line's centre but no more
  // than half of the line does not take it from an area around it that holds the whole line. A line of the inner
  // zone itself, a little wider than the zone as its letters are measured, lies mostly inside it and stays there.
  const auto reachesInto = [&node](const NupaNodePtr& candidate) {
    return GetShapeCoverRatio(candidate->m_shape, node.Box()) <= kMostOfALineReachingIn;
  };
  const auto liesInsideAHolder = [&](const NupaNodePtr& candidate) {
    return !holdsWhole(candidate) && reachesInto(candidate) &&
           std::ranges::any_of(candidates, [&](const NupaNodePtr& outer) {
             return holdsWhole(outer) && HoldsBox(outer->m_shape, candidate->m_shape.boundingRect);
           });
  };
  NupaNodePtr smallest;
  for (const NupaNodePtr& candidate : candidates) {
    if (liesInsideAHolder(candidate)) continue;
    if (!smallest || SurfaceOfRects(candidate->m_shape) < SurfaceOfRects(smallest->m_shape)) smallest = candidate;
  }
  if (smallest || !orOverlapping) return smallest;

  const auto overlapping = std::ranges::find_if(
      containers, [&node](const NupaNodePtr& container) { return Overlaps(container->m_shape, node.m_shape); });
  return overlapping == containers.end() ? nullptr : *overlapping;
}
