#include "ReadOrder/grow/EdgeMoves.h"

void SnapLeft(NupaNode& node, int32_t delta) {
  node.ExtendLeft(delta);
  node.m_sign |= SGN_LeftSnapped;
}

void SnapRight(NupaNode& node, int32_t delta) {
  node.ExtendRight(delta);
  node.m_sign |= SGN_RightSnapped;
}

void SnapTop(NupaNode& node, int32_t delta) {
  node.ExtendTop(delta);
  node.m_sign |= SGN_TopSnapped;
}

void SnapBottom(NupaNode& node, int32_t delta) {
  node.ExtendBottom(delta);
  node.m_sign |= SGN_BottomSnapped;
}

bool SnapOutwards(NupaNode& node, SideMoves moves) {
  if (moves.left > 0) SnapLeft(node, moves.left);
  if (moves.right > 0) SnapRight(node, moves.right);
  return moves.left > 0 || moves.right > 0;
}

bool SnapOutwards(NupaNode& node, VerticalMoves moves) {
  if (moves.up > 0) SnapTop(node, moves.up);
  if (moves.down > 0) SnapBottom(node, moves.down);
  return moves.up > 0 || moves.down > 0;
}

void RemeasureGrowthLimits(NupaNodeShapeObject& index) {
  index.RefreshShapes();
  index.GrowShapesToNeighbours();
}
