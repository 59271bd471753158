#include "ParaDetect/lines/FindContainingNode.h"

#include "Nupa/base/NupaNode.h"

namespace {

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

  // A zone that the recogniser drew inside another is smaller than the one around it, and a line of the outer zone
  // that reaches into its box would be taken from its paragraph: a container that holds the whole node comes first.
  NupaNodePtr smallest;
  bool holdsWhole = false;
  for (const NupaNodePtr& container : containers) {
    if (!HoldsPoint(container->m_shape, centre)) continue;
    const bool holds = HoldsBox(container->m_shape, node.Box());
    if (holdsWhole && !holds) continue;
    const bool isSmaller = smallest && SurfaceOfRects(container->m_shape) < SurfaceOfRects(smallest->m_shape);
    if (!smallest || (holds && !holdsWhole) || isSmaller) smallest = container;
    holdsWhole = holdsWhole || holds;
  }
  if (smallest || !orOverlapping) return smallest;

  const auto overlapping = std::ranges::find_if(
      containers, [&node](const NupaNodePtr& container) { return Overlaps(container->m_shape, node.m_shape); });
  return overlapping == containers.end() ? nullptr : *overlapping;
}
