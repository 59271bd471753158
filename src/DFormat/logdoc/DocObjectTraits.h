// Lets one piece of code serve document fonts, character styles and paragraph styles.
#pragma once

#include <map>

#include "DFormat/logdoc/DocStyleKeys.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDFont.h"
#include "Nupa/logical/NupaDParaStyle.h"

namespace doc_object {

inline const NupaFontAttr& KeyOf(const NupaDFont& font) { return font.m_fontAttr; }
inline CharacterStyle KeyOf(const NupaDCharStyle& style) { return {style.m_Font, style.m_charFormat}; }
inline ParagraphStyle KeyOf(const NupaDParaStyle& style) { return {style.m_paraFormat, style.m_charStyle}; }

// The objects of the pages that stand for it.
inline TiedIds& TiesOf(NupaDFont& font) { return font.m_lFonts; }
inline TiedIds& TiesOf(NupaDCharStyle& style) { return style.m_lCharStyles; }
inline TiedIds& TiesOf(NupaDParaStyle& style) { return style.m_lParaStyles; }

inline const TiedIds& SavedTiesOf(const NupaDFont& font) { return font.m_savedLFonts; }
inline const TiedIds& SavedTiesOf(const NupaDCharStyle& style) { return style.m_savedLCharStyles; }
inline const TiedIds& SavedTiesOf(const NupaDParaStyle& style) { return style.m_savedLParaStyles; }

inline bool IsAutomatic(const NupaDFont&) { return true; }
inline bool IsAutomatic(const NupaDCharStyle& style) { return style.m_state == DSS_Automatic; }
inline bool IsAutomatic(const NupaDParaStyle& style) { return style.m_state == DSS_Automatic; }

// An id that is mapped already keeps its entry.
template <class T>
Ref<T> Tie(std::map<LS_OBJID, Ref<T>>& byId, LS_OBJID id, Ref<T> object) {
  TiesOf(*object).insert(id);
  byId.try_emplace(id, object);
  return object;
}

// The value of the first entry with the key; null when there is none.
template <class Map>
typename Map::mapped_type FirstWithKey(const Map& map, const typename Map::key_type& key) {
  const auto entry = map.lower_bound(key);
  return entry == map.end() || key < entry->first ? nullptr : entry->second;
}

// The first entry with both key and value; false when there is none.
template <class Map>
bool EraseEntry(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value) {
  for (auto [entry, end] = map.equal_range(key); entry != end; ++entry) {
    if (entry->second != value) continue;
    map.erase(entry);
    return true;
  }
  return false;
}

}  // namespace doc_object
