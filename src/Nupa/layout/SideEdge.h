// The left or the right edge of a node, so that a rule for moving one edge serves for both.
#pragma once

#include "Nupa/base/NupaNode.h"

class SideEdge {
 public:
  static constexpr SideEdge Left() { return SideEdge(true); }
  static constexpr SideEdge Right() { return SideEdge(false); }

  // A container's edge takes along the children that lie on it only when it moves no further than this, in twips.
  static constexpr int32_t kMaxFollowedMove = 200;

  int32_t Of(const NupaNode& node) const { return m_isLeft ? node.Box().left : node.Box().right; }
  int32_t& Of(_LS_MARGIN& margins) const { return m_isLeft ? margins.left : margins.right; }
  // How far the node sticks out of the container; negative when it stays inside.
  int32_t Overhang(const NupaNode& node, const NupaNode& container) const {
    return Overhang(node.Box(), container.Box());
  }
  int32_t Overhang(const tagRECT& box, const tagRECT& container) const {
    return m_isLeft ? container.left - box.left : box.right - container.right;
  }

  // Outwards. The node passes the move on to its content; the shape alone does not.
  void Extend(NupaNode& node, int32_t delta) const { m_isLeft ? node.ExtendLeft(delta) : node.ExtendRight(delta); }
  void Extend(NupaShape& shape, int32_t delta) const { m_isLeft ? shape.ExtendLeft(delta) : shape.ExtendRight(delta); }

  // Pulls the node back onto the container's edge; false when it did not stick out.
  bool Clip(NupaNode& node, const NupaNode& container) const {
    const int32_t overhang = Overhang(node, container);
    if (overhang > 0) Extend(node, -overhang);
    return overhang > 0;
  }

 private:
  explicit constexpr SideEdge(bool isLeft) : m_isLeft(isLeft) {}

  bool m_isLeft;
};
