// The names of the document's styles.
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "Nupa/base/NodeTree.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "Util/TraceLog.h"

namespace {

constexpr TraceLog kTrace(TraceModule::DocFormatter, kDFLogDocSource);

using Names = std::set<std::u16string>;

std::u16string NumberedName(const std::u16string& base, uint32_t number) { return WideFormat("%S %d", base, number); }

// Leaves the counter behind the number it hands out: with "X 1" taken and the counter at 1, it
// returns "X 2" and leaves 3. The name is not reserved here, so the caller has to insert it before
// asking for another.
std::u16string MakeUniqueName(const std::u16string& base, const Names& taken, uint32_t& counter) {
  std::u16string name;
  do {
    name = NumberedName(base, counter++);
  } while (taken.contains(name));
  return name;
}

template <class Style>
Ref<Style> FindOrCreateNamed(CLogDoc& document, std::set<Ref<Style>>& styles, Names& names, const std::u16string& name,
                             bool create, const char* recreatingWarning) {
  // A name can be reserved without a style in the set that bears it. The search then falls
  // through, and with `create` a new style takes the name after a warning.
  if (names.contains(name)) {
    for (const Ref<Style>& style : styles) {
      if (style->m_styleName == name) return style;
    }
    if (create) kTrace.Line(0, recreatingWarning, name);
  }
  if (!create) return nullptr;

  const Ref<Style> style = CreateChildNode<Style>(document);
  style->m_styleName = name;
  styles.insert(style);
  names.insert(name);
  return style;
}

// Closes the gaps that dropped styles have left. The comparison is textual, so "2" is beyond "12".
template <class Style>
void Renumber(const std::set<Ref<Style>>& styles, const std::u16string& base, Names& names, uint32_t& counter) {
  const std::u16string lastNeeded = NumberedName(base, static_cast<uint32_t>(styles.size()));
  counter = 1;
  for (const Ref<Style>& style : styles) {
    if (!doc_object::IsAutomatic(*style) || style->m_styleName <= lastNeeded) continue;
    // Its own name is freed first, so that the style can get it back. With 12 styles "X 2" counts
    // as beyond "X 12"; if "X 1" is taken, the search stops at "X 2" again.
    names.erase(style->m_styleName);
    style->m_styleName = MakeUniqueName(base, names, counter);
    names.insert(style->m_styleName);
  }
}

}  // namespace

Ref<NupaDCharStyle> CLogDoc::CreateDCharStyle(const std::u16string& name, bool create) {
  return FindOrCreateNamed(*this, m_charStyles, m_charstylenames, name, create, "Warning: recreating DCharStyle %S");
}

Ref<NupaDParaStyle> CLogDoc::CreateDParaStyle(const std::u16string& name, bool create) {
  return FindOrCreateNamed(*this, m_paraStyles, m_parastylenames, name, create, "Warning: recreating DParaStyle %S");
}

std::u16string CLogDoc::MakeUniqueCharStyleName() {
  return MakeUniqueName(GlobalSettings().m_characterStyleName, m_charstylenames, m_charstylecounter);
}

std::u16string CLogDoc::MakeUniqueParaStyleName() {
  return MakeUniqueName(GlobalSettings().m_bodyTextStyleName, m_parastylenames, m_parastylecounter);
}

// Goes through the key map, not the set of styles, so a style without a key entry is not found.
// The state is not looked at, and among equal names the first in key order is returned.
Ref<NupaDParaStyle> CLogDoc::FindDParaStyleByName(std::u16string_view name) const {
  for (const auto& [key, style] : m_parastyle) {
    if (style->m_styleName == name) return style;
  }
  return nullptr;
}

void CLogDoc::RenumberAutomaticStyles() {
  Renumber(m_charStyles, GlobalSettings().m_characterStyleName, m_charstylenames, m_charstylecounter);
  Renumber(m_paraStyles, GlobalSettings().m_bodyTextStyleName, m_parastylenames, m_parastylecounter);
}
