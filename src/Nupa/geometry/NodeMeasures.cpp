#include "Nupa/geometry/NodeMeasures.h"

_LE_TEXTDIRECTION EffectiveDirection(const NupaNode& node) {
  for (const NupaNode* level = &node; level; level = level->m_Parent.get()) {
    if (const _LE_TEXTDIRECTION direction = level->GetTextDirection(); IsDefiniteDirection(direction)) return direction;
  }
  return L_TD_NOSET;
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
  return color != (beneath == L_C_DefBackground ? L_C_White : beneath);
}

NupaShape ShapeFromNodeList(const NodeList& nodes) {
  NupaShape boxes;
  for (const NupaNodePtr& node : nodes) boxes.AddRect(node->GetShapeByKind(ShapeKind::Layout).boundingRect);
  return NupaShape(boxes.boundingRect);
}
