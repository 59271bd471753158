// Finds, makes and drops the document's fonts, styles and paragraph attributes.
#include <algorithm>

#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/Styles.h"

using namespace doc_object;

namespace {

constexpr char kModifiedParaStyle[] = "Modified ParaStyle !";

// Returns the document object when it is automatic and this was its last tie. An object made since the last save is
// in no registry yet, so it is not looked for there: it is still what the page's object stands for.
template <class T>
Ref<T> Untie(std::map<LS_OBJID, Ref<T>>& byId, LS_OBJID id, const char* unknownIdWarning) {
  // The entry leaves the map whatever follows, so the id is unmapped even when the object stays.
  // The extracted node owns the reference that `object` is bound to, until the return has copied
  // it.
  const auto entry = byId.extract(id);
  if (!entry) {
    kLogDocReporter.Warn(unknownIdWarning);
    return nullptr;
  }
  const Ref<T>& object = entry.mapped();
  TiesOf(*object).erase(id);
  return TiesOf(*object).empty() && IsAutomatic(*object) ? object : nullptr;
}

// Unlike FindDParaStyleByName, it passes over automatic and default styles that happen to bear the
// name.
Ref<NupaDParaStyle> FindNamedStyle(const CLogDoc& document, std::u16string_view name) {
  for (const auto& [key, style] : document.m_parastyle) {
    if (IsFoundByName(style->m_state) && style->m_styleName == name) return style;
  }
  return nullptr;
}

// A dropped character style has no key but is still saved, and needs its font for that.
bool IsFontOfAStyle(const CLogDoc& document, const Ref<NupaDFont>& font) {
  return std::ranges::any_of(document.m_charstyle, [&](const auto& entry) { return entry.first.font == font; }) ||
         std::ranges::any_of(document.m_charStyles, [&](const auto& style) { return style->m_Font == font; });
}

}  // namespace

// The id is tried first, the attributes second. If page fonts 7 and 9 have equal attributes, the
// first call makes the document font and the second only adds its tie, so both ids map to one
// object with the ties {7, 9}.
Ref<NupaDFont> CLogDoc::FindOrAddDFont(LS_OBJID fontId) {
  if (Ref<NupaDFont> font = FirstWithKey(m_fontid, fontId)) return font;
  _LS_FONTATTR attributes;
  kLogDocReporter.Check(L_LFGetAttr(fontId, &attributes), "L_LFGetAttr( fontId , &fAttr)");
  return Tie(m_fontid, fontId, FindOrAddDFontByAttr(NupaFontAttr::FromStore(attributes)));
}

// The new font has no ties yet. FindOrAddDFont adds one; a font made for a default style can stay
// without.
Ref<NupaDFont> CLogDoc::FindOrAddDFontByAttr(const NupaFontAttr& attributes) {
  if (Ref<NupaDFont> font = FirstWithKey(m_fontattr, attributes)) return font;
  const Ref<NupaDFont> font = CreateChildNode<NupaDFont>(*this);
  font->m_fontAttr = attributes;
  m_fontattr.emplace(attributes, font);
  m_fonts.insert(font);
  return font;
}

void CLogDoc::RemoveLFont(LS_OBJID fontId) {
  const Ref<NupaDFont> unused = Untie(m_fontid, fontId, "Internal Error - Dfont for Lfont ");
  // The id is gone from the map even when a style still needs the font and it stays in the
  // document.
  if (unused && !IsFontOfAStyle(*this, unused)) RemoveDFont(unused);
}

// The saved set is left alone: a font that is in the store stays listed there, which is how the
// next save knows to delete it.
void CLogDoc::RemoveDFont(const Ref<NupaDFont>& font) {
  EraseEntry(m_fontattr, KeyOf(*font), font);
  m_fonts.erase(font);
  RemoveChild(font);
}

Ref<NupaDCharStyle> CLogDoc::FindOrAddDCharStyle(LS_OBJID charStyleId) {
  if (Ref<NupaDCharStyle> style = FirstWithKey(m_charid, charStyleId)) return style;
  CharacterStyle record;
  LS_OBJID fontId;
  kLogDocReporter.Check(L_LCSGetCharFormat(charStyleId, &record.charFormat),
                        "L_LCSGetCharFormat( CharStyleId , &cs.charFormat)");
  kLogDocReporter.Check(L_LCSGetLFontId(charStyleId, &fontId), "L_LCSGetLFontId( CharStyleId , &lFontId)");
  // The font has to be resolved before the search, because the key compares the document font and
  // not the page's font id. Without a font id the key holds null.
  if (fontId) record.font = FindOrAddDFont(fontId);
  return Tie(m_charid, charStyleId, FindOrAddDCharStyleByFormat(record, DSS_Automatic));
}

// Only automatic styles are shared. Any other state gets a new style, even beside an equal one.
Ref<NupaDCharStyle> CLogDoc::FindOrAddDCharStyleByFormat(const CharacterStyle& record, int32_t state) {
  const Ref<NupaDCharStyle> found = state == DSS_Automatic ? FirstWithKey(m_charstyle, record) : nullptr;
  return found ? found : AddDCharStyle(record, state);
}

Ref<NupaDCharStyle> CLogDoc::AddDCharStyle(const CharacterStyle& record, int32_t state) {
  const Ref<NupaDCharStyle> style = CreateChildNode<NupaDCharStyle>(*this);
  style->m_Font = record.font;
  style->m_charFormat = record.charFormat;
  style->m_state = state;
  // MakeUniqueCharStyleName does not reserve what it returns; the insertion below does, and
  // without it the name could be handed out twice.
  if (state == DSS_Automatic) style->m_styleName = MakeUniqueCharStyleName();
  if (state == DSS_Default) style->m_styleName = GlobalSettings().m_normalStyleName;
  m_charstylenames.insert(style->m_styleName);
  m_charstyle.emplace(record, style);
  m_charStyles.insert(style);
  return style;
}

void CLogDoc::RemoveLCharStyle(LS_OBJID charStyleId) {
  const Ref<NupaDCharStyle> unused = Untie(m_charid, charStyleId, "Internal Error - DCharStyle for LCharStyle ");
  if (unused) RemoveDCharStyle(unused);
}

// It is found no more, but stays in the store under its name: a paragraph style may refer to it.
void CLogDoc::RemoveDCharStyle(const Ref<NupaDCharStyle>& style) {
  EraseEntry(m_charstyle, KeyOf(*style), style);
  RemoveChild(style);
  // The next search for a free number starts from the bottom again. The dropped style's own number
  // is not reused, since its name stays reserved.
  m_charstylecounter = 1;
}

Ref<NupaDParaStyle> CLogDoc::FindOrAddDParaStyle(LS_OBJID lParaStyleId, const ParagraphStyle* record, int32_t state,
                                                 std::u16string_view name) {
  // Without an id there is nothing to tie, so the record alone decides.
  if (!lParaStyleId && record) return FindOrAddDParaStyleByFormat(*record, state, name);
  if (Ref<NupaDParaStyle> style = FirstWithKey(m_paraid, lParaStyleId)) return style;

  LS_OBJID charStyleId;
  _LS_PARAGRAPHFORMAT format;
  kLogDocReporter.Check(L_LPSGetLCharStyle(lParaStyleId, &charStyleId),
                        "L_LPSGetLCharStyle( lParaStyleId , &lCharStyleId)");
  kLogDocReporter.Check(L_LPSGetParFormat(lParaStyleId, &format),
                        "L_LPSGetParFormat( lParaStyleId , &lStyleParaFormat)");
  // A record from the caller takes precedence over what the store holds for the id; only without
  // one is the character style looked up or made.
  const ParagraphStyle key =
      record ? *record : ParagraphStyle{format, charStyleId ? FindOrAddDCharStyle(charStyleId) : nullptr};

  // A heading or title is matched by name, even if its format differs. In the other states the
  // first style with an equal key serves, whatever its own state.
  const Ref<NupaDParaStyle> found = IsFoundByName(state) ? FindNamedStyle(*this, name) : FirstWithKey(m_parastyle, key);
  return Tie(m_paraid, lParaStyleId, found ? found : AddDParaStyle(key, state, name));
}

Ref<NupaDParaStyle> CLogDoc::FindOrAddDParaStyleByFormat(const ParagraphStyle& record, int32_t state,
                                                         std::u16string_view name) {
  // For DSS_Default neither search runs, so a new style is made each time.
  Ref<NupaDParaStyle> found;
  if (IsFoundByName(state)) found = FindDParaStyleByName(name);
  if (state == DSS_Automatic) found = FirstWithKey(m_parastyle, record);
  return found ? found : AddDParaStyle(record, state, name);
}

Ref<NupaDParaStyle> CLogDoc::AddDParaStyle(const ParagraphStyle& record, int32_t state, std::u16string_view name) {
  const Ref<NupaDParaStyle> style = CreateChildNode<NupaDParaStyle>(*this);
  style->m_paraFormat = record.paraFormat;
  style->m_charStyle = record.charStyle;
  style->m_state = state;
  if (state == DSS_Automatic) style->m_styleName = MakeUniqueParaStyleName();
  if (state == DSS_Default) style->m_styleName = GlobalSettings().m_normalStyleName;
  if (IsFoundByName(state)) style->m_styleName = name;
  m_parastylenames.insert(style->m_styleName);
  m_parastyle.emplace(record, style);
  m_paraStyles.insert(style);
  return style;
}

void CLogDoc::RemoveLParaStyle(LS_OBJID lParaStyleId) {
  const Ref<NupaDParaStyle> unused = Untie(m_paraid, lParaStyleId, "Internal Error - DParaStyle for LParaStyle ");
  // A paragraph attribute that still names the style, such as one of a page formatted again, would name nothing once
  // the save deletes it.
  if (unused && !m_paraattrsbystyles.contains(unused)) RemoveDParaStyle(unused);
}

// The caller must pass a reference of its own, not the element of m_paraStyles: the style's name
// is still read after the set has let go of it.
void CLogDoc::RemoveDParaStyle(const Ref<NupaDParaStyle>& style) {
  // The key is built from the style's present fields. If its format or character style changed
  // after it was entered, the lookup can miss, and only the search by value below still finds the
  // entry.
  if (!m_parastyle.contains(KeyOf(*style))) kLogDocReporter.Warn(kModifiedParaStyle);
  // Also under an outdated key, by which a style that is never saved would be found again.
  std::erase_if(m_parastyle, [&](const auto& entry) { return entry.second == style; });
  m_paraStyles.erase(style);
  RemoveChild(style);
  // Unlike a dropped character style, this one gives its name back, and with the counter at 1 the
  // next automatic style can take the number.
  m_parastylenames.erase(style->m_styleName);
  m_parastylecounter = 1;
}

// Adds the text length to the style's total, and RemoveDParaAttr takes the same amount off: 120
// becomes 150 with an attribute of 30, and 120 again without it. An attribute without a style is
// not listed by style here.
Ref<NupaDParaAttr> CLogDoc::AddDParaAttr(const NupaParaFormat& paraFormat, const Ref<NupaDParaStyle>& style,
                                         int32_t textLength) {
  const Ref<NupaDParaAttr> attribute = CreateChildNode<NupaDParaAttr>(*this);
  attribute->m_paraFormat = paraFormat;
  attribute->m_paraStyle = style;
  attribute->m_textLength = textLength;
  if (style) {
    style->m_totalTextLength += textLength;
    m_paraattrsbystyles.emplace(style, attribute);
  }
  m_paraAttrs.insert(attribute);
  // Written at once instead of at the next save, so the fields must be set before this, and the
  // attribute counts as saved from here on.
  attribute->WriteTree(m_ownID, kType);
  m_savedParaAttrs.insert(attribute);
  return attribute;
}

// Taken by value, because the erasures below may destroy the very reference that the caller
// passed; `style` also points into the attribute.
void CLogDoc::RemoveDParaAttr(Ref<NupaDParaAttr> attribute) {
  if (!attribute) return;
  const Ref<NupaDParaStyle>& style = attribute->m_paraStyle;
  // Also runs for a null style, since the load and the update list attributes without a style
  // under the null key.
  const bool wasListed = EraseEntry(m_paraattrsbystyles, style, attribute);
  if (style) style->m_totalTextLength -= attribute->m_textLength;
  // Not being listed under its present style means that the attribute's link or the list changed
  // in between. The total is reduced all the same.
  if (style && !wasListed) kLogDocReporter.Warn(kModifiedParaStyle);
  RemoveChild(attribute);
  m_paraAttrs.erase(attribute);
}
