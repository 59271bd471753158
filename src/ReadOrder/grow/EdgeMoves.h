// The words that the growing steps share: the boxes of a node, and moving an edge for good.
#pragma once

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"

// With the distances from text.
inline tagRECT LayoutBoxOf(const NupaNode& node) { return node.GetShapeByKind(ShapeKind::Layout).boundingRect; }
// The room that the node asks for.
inline tagRECT ExpandedBoxOf(const NupaNode& node) { return node.GetShapeByKind(ShapeKind::Expanded).boundingRect; }
// The room that the node has.
inline const tagRECT& GrowthLimitOf(const NupaNode& node) { return node.m_extShape.boundingRect; }

// How far two opposite edges move outwards.
struct SideMoves {
  int32_t left = 0;
  int32_t right = 0;

  bool operator==(const SideMoves&) const = default;
};
struct VerticalMoves {
  int32_t up = 0;
  int32_t down = 0;
};

inline constexpr uint32_t kBothSidesSnapped = SGN_LeftSnapped | SGN_RightSnapped;
inline constexpr uint32_t kAllEdgesSnapped = kBothSidesSnapped | SGN_TopSnapped | SGN_BottomSnapped;

// All of the `NodeSign` bits.
inline bool IsSnapped(const NupaNode& node, uint32_t edges) { return (node.m_sign & edges) == edges; }

// Each moves the edge outwards and marks it as settled, also for a delta of 0.
void SnapLeft(NupaNode& node, int32_t delta);
void SnapRight(NupaNode& node, int32_t delta);
void SnapTop(NupaNode& node, int32_t delta);
void SnapBottom(NupaNode& node, int32_t delta);

// Only the edges with a positive move are moved and marked. True when there was one.
bool SnapOutwards(NupaNode& node, SideMoves moves);
bool SnapOutwards(NupaNode& node, VerticalMoves moves);

// Reads the indexed nodes' shapes again and gives each the room between its neighbours as its growth limit.
void RemeasureGrowthLimits(NupaNodeShapeObject& index);
