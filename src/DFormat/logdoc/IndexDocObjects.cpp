#include "DFormat/logdoc/IndexDocObjects.h"

#include <algorithm>

#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "Nupa/logical/NupaDParaAttr.h"

using namespace doc_object;

namespace {

// From each object of one kind to the one that stands for it from now on: itself, unless it was folded.
template <class T>
using Survivors = std::map<Ref<T>, Ref<T>>;

// Only a reference to a folded object changes; any other, null included, stays as it is.
template <class T>
Ref<T> SurvivorOf(const Survivors<T>& survivors, const Ref<T>& object) {
  const auto entry = survivors.find(object);
  return entry == survivors.end() ? object : entry->second;
}

template <class T, class KeyMap>
Survivors<T> IndexKind(CLogDoc& document, std::set<Ref<T>>& objects, KeyMap& byKey, std::map<LS_OBJID, Ref<T>>& byId) {
  const std::vector<Ref<T>> ordered(objects.begin(), objects.end());
  byKey.clear();
  byId.clear();

  Survivors<T> survivors;
  for (const Ref<T>& object : ordered) {
    Ref<T> survivor = IsAutomatic(*object) ? FirstWithKey(byKey, KeyOf(*object)) : nullptr;
    if (survivor) {
      objects.erase(object);
      document.RemoveChild(object);
    } else {
      survivor = object;
      byKey.emplace(KeyOf(*object), object);
    }
    for (const LS_OBJID id : TiesOf(*object)) Tie(byId, id, survivor);
    survivors.emplace(object, survivor);
  }
  return survivors;
}

// The styles' totals are not stored, and the load leaves them alone: reading the pages weighs the styles again.
void IndexParaAttrs(CLogDoc& document, const Survivors<NupaDParaStyle>& styles) {
  for (const Ref<NupaDParaAttr>& attribute : document.m_paraAttrs) {
    attribute->m_paraStyle = SurvivorOf(styles, attribute->m_paraStyle);
    document.m_paraattrsbystyles.emplace(attribute->m_paraStyle, attribute);
  }
}

}  // namespace

void IndexDocObjects(CLogDoc& document) {
  const auto fonts = IndexKind(document, document.m_fonts, document.m_fontattr, document.m_fontid);

  for (const auto& style : document.m_charStyles) style->m_Font = SurvivorOf(fonts, style->m_Font);
  const auto charStyles = IndexKind(document, document.m_charStyles, document.m_charstyle, document.m_charid);

  for (const auto& style : document.m_paraStyles) style->m_charStyle = SurvivorOf(charStyles, style->m_charStyle);
  const auto paraStyles = IndexKind(document, document.m_paraStyles, document.m_parastyle, document.m_paraid);

  IndexParaAttrs(document, paraStyles);

  for (const auto& style : document.m_charStyles) document.m_charstylenames.insert(style->m_styleName);
  for (const auto& style : document.m_paraStyles) document.m_parastylenames.insert(style->m_styleName);
}
