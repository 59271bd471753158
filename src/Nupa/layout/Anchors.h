// Ties an object to the area or paragraph that it belongs with. The anchor's id is filled in when the page is saved.
#pragma once

#include "Nupa/base/NupaNode.h"

// The side on which the object is read stays as it is.
inline void AnchorTo(NupaNode& object, NupaNodePtr anchor) {
  object.m_anchorType = L_FLOW_THROUGH;
  object.m_anchorId = L_NULL_ID;
  object.m_anchor = std::move(anchor);
}

inline void InheritAnchor(NupaNode& object, const NupaNode& container) {
  object.m_anchorType = container.m_anchorType;
  object.m_anchorId = container.m_anchorId;
  object.m_anchor = container.m_anchor;
  object.m_placeAfter = container.m_placeAfter;
}

inline void PassAnchorToChildren(const NupaNode& container) {
  for (const NupaNodePtr& child : container.m_list) InheritAnchor(*child, container);
}
