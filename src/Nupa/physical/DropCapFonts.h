// Finds the physical fonts of drop capitals. Both functions append.
#pragma once

#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPhysPage.h"

inline bool IsDropCapFont(const Ref<NupaPFont>& font) { return font && font->m_pFont.subSuperScript == L_SU_DROPCAP; }

// Among the node's own children.
inline void CollectPFontsOfKind4(const NupaNode& node, NodeList& fonts) {
  for (const NupaNodePtr& child : node.m_list) {
    if (IsDropCapFont(child.As<NupaPFont>())) fonts.push_back(child);
  }
}

inline void CollectPFontsOfKind4FromMap(const PFontMap& fontMap, NodeList& fonts) {
  for (const auto& [localId, font] : fontMap) {
    if (IsDropCapFont(font)) fonts.push_back(font);
  }
}
