/*
 * Works out what a node inherits by climbing m_Parent, and the rectangle around a list of nodes.
 * InheritedBackground and EffectiveBackground call each other, one level up each time, until a
 * colour or the root is found. The background tests compare against that result, and StandsOut and
 * IsTransparent add the decoration.
 */
#include "Nupa/geometry/NodeMeasures.h"

#include "Nupa/geometry/BoxGrowth.h"

_LE_TEXTDIRECTION EffectiveDirection(const NupaNode& node) {
  for (const NupaNode* level = &node; level; level = level->m_Parent.get()) {
    if (const _LE_TEXTDIRECTION direction = level->GetTextDirection(); IsDefiniteDirection(direction)) return direction;
  }
  return L_TD_NOSET;
}

bool FlowsRightToLeft(const NupaNode& node) {
  // The direction may come from an ancestor, but only the node's own orientation is checked.
  return EffectiveDirection(node) == L_TD_VERTICAL && node.m_orientation == L_ROT_NONE;
}

uint32_t InheritedBackground(const NupaNode& node) {
  return node.m_Parent ? EffectiveBackground(*node.m_Parent) : L_C_DefBackground;
}

uint32_t EffectiveBackground(const NupaNode& node) {
  const uint32_t color = node.GetBackgroundColor();
  return color == L_C_DefBackground ? InheritedBackground(node) : color;
}

bool HasOwnBackground(const NupaNode& node) {
  const uint32_t color = node.GetBackgroundColor();
  if (color == L_C_DefBackground) return false;
  const uint32_t beneath = InheritedBackground(node);
  // No colour beneath is taken as white, so white fails here but passes over grey.
  return color != (beneath == L_C_DefBackground ? L_C_White : beneath);
}

bool HasDistinctBackground(const NupaNode& node) {
  const uint32_t color = node.GetBackgroundColor();
  return color != L_C_DefBackground && color != InheritedBackground(node);
}

bool StandsOut(const NupaNode& node) { return node.HasDecoration() || HasOwnBackground(node); }

bool IsTransparent(const NupaNode& node) { return !node.HasDecoration() && !HasDistinctBackground(node); }

NupaShape ShapeFromNodeList(const NodeList& nodes) {
  NupaShape boxes;
  for (const NupaNodePtr& node : nodes) boxes.AddRect(node->GetShapeByKind(ShapeKind::Layout).boundingRect);
  // Keeps only the bounding box; the collected rectangles are dropped.
  return NupaShape(boxes.boundingRect);
}

tagRECT UnionOfBoxes(const NodeList& nodes) {
  tagRECT box;
  // A plain union would pull the zeroed start, and so the origin, into the result.
  for (const NupaNodePtr& node : nodes) box = UnionFromZero(box, node->Box());
  return box;
}
