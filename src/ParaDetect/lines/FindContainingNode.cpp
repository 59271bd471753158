#include "ParaDetect/lines/FindContainingNode.h"

#include "Nupa/base/NupaNode.h"

namespace {

bool HoldsPoint(const NupaShape& shape, tagPOINT point) {
  if (shape.rects.size() < 2) return Contains(shape.boundingRect, point);
  return std::ranges::any_of(shape.rects, [point](const tagRECT& rect) { return Contains(rect, point); });
}

double SurfaceOfRects(const NupaShape& shape) { return shape.rects.empty() ? 0 : ShapeSurface(shape); }

}  // namespace

NupaNodePtr FindContainingNode(const NodeList& containers, const NupaNode& node, bool orOverlapping) {
  const tagPOINT centre{CenterX(node.Box()), CenterY(node.Box())};
  if (centre == tagPOINT{}) return nullptr;

  NupaNodePtr smallest;
  for (const NupaNodePtr& container : containers) {
    if (!HoldsPoint(container->m_shape, centre)) continue;
    if (!smallest || SurfaceOfRects(container->m_shape) < SurfaceOfRects(smallest->m_shape)) smallest = container;
  }
  if (smallest || !orOverlapping) return smallest;

  const auto overlapping = std::ranges::find_if(
      containers, [&node](const NupaNodePtr& container) { return Overlaps(container->m_shape, node.m_shape); });
  return overlapping == containers.end() ? nullptr : *overlapping;
}
