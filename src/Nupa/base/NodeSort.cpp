#include "Nupa/base/NodeSort.h"

#include <cstdlib>

namespace {

constexpr int32_t kNoMeasure = static_cast<int32_t>(0xcccccccc);

int32_t SurfaceKey(const NupaShape& shape) {
  if (shape.rects.size() == 1) return std::max(Width(shape.boundingRect) * Height(shape.boundingRect), 0);
  int32_t surface = 0;
  for (const tagRECT& rect : shape.rects) surface += std::abs(Width(rect)) * std::abs(Height(rect));
  return std::max(surface, 0);
}

}  // namespace

int32_t GetNodeMeasure(const NupaNode& node, NodeKey key) {
  switch (key) {
    case NodeKey::Left:
      return node.Box().left;
    case NodeKey::Right:
      return node.Box().right;
    case NodeKey::Top:
      return node.Box().top;
    case NodeKey::Bottom:
      return node.Box().bottom;
    case NodeKey::Width:
      return Width(node.Box());
    case NodeKey::Height:
      return Height(node.Box());
    case NodeKey::CharCount:
      return node.m_charNumber;
    case NodeKey::Surface:
      return SurfaceKey(node.m_shape);
    case NodeKey::RangeStart:
      return node.m_Range.low;
    case NodeKey::None:
      break;
  }
  return kNoMeasure;
}
