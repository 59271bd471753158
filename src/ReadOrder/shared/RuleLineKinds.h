// Tells rule lines by their end points. A slanted line is of neither kind, and a point is of both.
#pragma once

#include "Nupa/layout/NupaLRuleLine.h"

// Both are false for null and for any other node.
inline bool IsLevelRuleLine(const NupaNodePtr& node) {
  const Ref<NupaLRuleLine> line = node.As<NupaLRuleLine>();
  return line && line->IsHorizontal();
}

inline bool IsUprightRuleLine(const NupaNodePtr& node) {
  const Ref<NupaLRuleLine> line = node.As<NupaLRuleLine>();
  return line && line->m_startPosition.x == line->m_endPosition.x;
}
