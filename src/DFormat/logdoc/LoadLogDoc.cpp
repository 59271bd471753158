/*
 * Loads the document from the store and rebuilds what is derived from it: the header and footer
 * maps, the key and id maps, and the reserved style names. The names are cleared before
 * IndexDocObjects fills them again. The default styles come last, because looking for them and for
 * an equal font needs the sets and maps that the indexing has put in order.
 */
#include "DFormat/logdoc/CHeaderFooterOrganizer.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "DFormat/logdoc/IndexDocObjects.h"

namespace {

constexpr char16_t kDefaultFontName[] = u"Times New Roman";
constexpr int32_t kDefaultFontSize = 1000;
constexpr int32_t kDefaultLineHeight = 250;  // twips
constexpr char16_t kDefaultBullet = u'\u2022';

NupaCharFormat DefaultCharFormat() {
  NupaCharFormat format;
  format.set = L_CF_ALL & ~(L_CF_LANGUAGE | L_CF_TEXTDIRECTION);
  format.fontSize = kDefaultFontSize;
  return format;
}

NupaParaFormat DefaultParaFormat() {
  NupaParaFormat format;
  format.set = L_PF_ALL;
  format.alignment = L_ALIGN_LEFT;
  format.lineSpacing = {L_LST_SINGLE, kDefaultLineHeight, 1};
  format.bullets.charCode = kDefaultBullet;
  return format;
}

void ArrangeHdrFooters(CLogDoc& document) {
  CHeaderFooterOrganizer organizer(document.m_pages);
  for (const Ref<NupaDHdrFooter>& hdrFooter : document.m_hdrFooters) organizer.AddHdrFooter(hdrFooter, false);
  organizer.Finalize();

  document.m_pagehdrfooters.clear();
  document.m_hdrfooterarticles.clear();
  // Filled only after Finalize, from the page ids that each object then has. If two of the same
  // kind name one page, the later one in the set's order wins.
  for (const Ref<NupaDHdrFooter>& hdrFooter : document.m_hdrFooters) {
    document.m_hdrfooterarticles.emplace(hdrFooter->m_article, hdrFooter);
    for (const LS_OBJID pageId : hdrFooter->m_pageIds) {
      document.m_pagehdrfooters[pageId].Of(hdrFooter->m_hdrfooter) = hdrFooter->m_article;
    }
  }
}

// Searches from the end of the set, so the last of several default styles is taken; null when
// there is none.
template <class Style>
Ref<Style> LastDefaultStyle(const std::set<Ref<Style>>& styles) {
  const auto style =
      std::find_if(styles.rbegin(), styles.rend(), [](auto& any) { return any->m_state == DSS_Default; });
  return style == styles.rend() ? nullptr : *style;
}

template <class T>
Ref<T> StoreNow(CLogDoc& document, Ref<T> object, std::set<Ref<T>>& saved) {
  object->WriteTree(document.m_ownID, CLogDoc::kType);
  saved.insert(object);
  return object;
}

// Works from the font up to the paragraph style, as each key holds a reference to the object
// before it. A default character style that was loaded also serves a newly made paragraph style.
void EnsureDefaultStyles(CLogDoc& document) {
  Ref<NupaDCharStyle> charStyle = LastDefaultStyle(document.m_charStyles);
  if (!charStyle) {
    const auto font = StoreNow(document, document.FindOrAddDFontByAttr({kDefaultFontName}), document.m_savedFonts);
    charStyle = document.FindOrAddDCharStyleByFormat({font, DefaultCharFormat()}, DSS_Default);
    StoreNow(document, charStyle, document.m_savedCharStyles);
  }
  if (!LastDefaultStyle(document.m_paraStyles)) {
    const auto paraStyle = document.FindOrAddDParaStyleByFormat({DefaultParaFormat(), charStyle}, DSS_Default);
    StoreNow(document, paraStyle, document.m_savedParaStyles);
  }
}

}  // namespace

void CLogDoc::Load() {
  NupaLogDoc::Load({});
  ArrangeHdrFooters(*this);

  m_charstylenames.clear();
  m_parastylenames.clear();
  m_charstylecounter = m_parastylecounter = 1;
  try {
    IndexDocObjects(*this);
  } catch (...) {
    kLogDocReporter.Warn("Internal Error in CLogDoc::Load");
    throw;
  }
  EnsureDefaultStyles(*this);
}
