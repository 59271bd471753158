// Works out how far each node asks to grow. Text set in its mapped font needs more room than its ink: font mapping
// notes that on the runs, and here it is carried up the tree.
#pragma once

#include "Nupa/base/NupaNode.h"

// The box with the expansion values added. Unlike `ShapeKind::Expanded` it can be smaller than the node.
inline tagRECT BoxPlusExpansion(const tagRECT& box, const NupaNode& node) {
  return {box.left + node.m_expand2left, box.top + node.m_expand2up, box.right + node.m_expand2right,
          box.bottom + node.m_expand2down};
}
inline tagRECT BoxPlusExpansion(const NupaNode& node) { return BoxPlusExpansion(node.Box(), node); }

// Sets the expansion values in the subtree. Returns the room that the node asks of its parent, zeroed for none.
tagRECT CalcCharExpand(NupaNode& node, const tagRECT& pageBox);

// Keeps a gutter between the expanded boxes of neighbouring columns, at the cost of the wider one first.
void BalanceColumnExpand(const NupaLFramed& frame);
