/*
 * Reads a stored page through its two layers: the physical one supplies the zones, the logical one
 * the fonts, styles, articles and layout, while the languages come from the page itself. Opening
 * fetches the ids of both layers, and later steps test those ids, so a page that lacks a layer
 * skips what depends on it. The children are walked one kind after another, and each is handed on
 * together with the page's id.
 */
#include "DFormat/reader/CDFReaderPageHeader.h"

#include "DFormat/reader/ContentReaders.h"
#include "DFormat/reader/LayoutReaders.h"
#include "DFormat/reader/ReaderCallbacks.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"

CDFReaderPageHeader::CDFReaderPageHeader(CDocFormatter* formatter, LS_OBJID pageId) : CDFReader(formatter, pageId) {}

void CDFReaderPageHeader::Open() {
  if (m_isOpen) return;
  kReaderReporter.Check(L_PGOpenPage(m_objID), "L_PGOpenPage( m_objID )");
  kReaderReporter.Check(L_PGGetPhysicalPage(m_objID, &m_physpageID), "L_PGGetPhysicalPage( m_objID, &m_physpageID )");
  if (m_physpageID) {
    kReaderReporter.Check(L_PPGOpenLPhysicalPage(m_physpageID), "L_PPGOpenLPhysicalPage( m_physpageID )");
  }
  kReaderReporter.Check(L_PGGetLogicalPage(m_objID, &m_logpageID), "L_PGGetLogicalPage( m_objID, &m_logpageID )");
  if (m_logpageID) {
    kReaderReporter.Check(L_LPGOpenLLogicalPage(m_logpageID), "L_LPGOpenLLogicalPage( m_logpageID )");
  }
  // Set last: if a check above throws, the reader still counts as closed, and `Close` then makes
  // no store call.
  m_isOpen = true;
}

// The layers are closed before the page they belong to, and only those whose id was found when
// opening.
void CDFReaderPageHeader::Close() {
  if (!m_isOpen) return;
  if (m_physpageID) {
    kReaderReporter.Check(L_PPGCloseLPhysicalPage(m_physpageID), "L_PPGCloseLPhysicalPage( m_physpageID )");
  }
  if (m_logpageID) {
    kReaderReporter.Check(L_LPGCloseLLogicalPage(m_logpageID), "L_LPGCloseLLogicalPage( m_logpageID )");
  }
  kReaderReporter.Check(L_PGClosePage(m_objID), "L_PGClosePage( m_objID )");
  m_isOpen = false;
}

void CDFReaderPageHeader::ReadChildren() {
  // This stands outside the guard, so a failure here leaves the method and the logical page is not
  // read either.
  if (m_physpageID) ReadZones();
  if (!m_logpageID) return;
  // Both steps share one guard: a failure among the fonts or styles also skips the articles and
  // the layout, but `Read` still goes on to the languages.
  kReaderReporter.Guard(kReaderFailures, [this] {
    ReadFontsAndStyles();
    ReadArticlesAndLayout();
  });
}

void CDFReaderPageHeader::ReadZones() const {
  ForEachChild(kReaderReporter, m_physpageID, L_PPGInitPZoneIterator,
               "L_PPGInitPZoneIterator( m_physpageID , NULL , L_FALSE )", L_PPGNextPZoneId,
               "L_PPGNextPZoneId( m_physpageID , &zoneId , NULL )",
               [this](TypedObjId zone) { AddInterestGroup(*m_formatter, m_objID, zone.id); });
}

void CDFReaderPageHeader::ReadFontsAndStyles() const {
  ForEachChild(kReaderReporter, m_logpageID, L_LPGInitLFontIterator,
               "L_LPGInitLFontIterator(m_logpageID, NULL, L_FALSE)", L_LPGNextLFontId,
               "L_LPGNextLFontId(m_logpageID, &lLFontId, NULL)",
               [this](TypedObjId font) { AddFont(*m_formatter, m_objID, font.id); });
  ForEachChild(kReaderReporter, m_logpageID, L_LPGInitLCharStyleIterator,
               "L_LPGInitLCharStyleIterator(m_logpageID, NULL, L_FALSE)", L_LPGNextLCharStyleId,
               "L_LPGNextLCharStyleId(m_logpageID, &lLCharStyleId, NULL)",
               [this](TypedObjId style) { AddCharStyle(*m_formatter, m_objID, style.id); });
  ForEachChild(kReaderReporter, m_logpageID, L_LPGInitLParaStyleIterator,
               "L_LPGInitLParaStyleIterator(m_logpageID, NULL, L_FALSE)", L_LPGNextLParaStyleId,
               "L_LPGNextLParaStyleId(m_logpageID, &lLParaStyleId, NULL)",
               [this](TypedObjId style) { AddParaStyle(*m_formatter, m_objID, style.id, 0); });
}

void CDFReaderPageHeader::ReadArticlesAndLayout() const {
  ForEachChild(
      kReaderReporter, m_logpageID, L_LPGInitArticleIterator, L_LPGNextArticleId,
      {"L_LPGInitArticleIterator( m_logpageID,NULL,L_FALSE)", "L_LPGNextArticleId( m_logpageID, &articleId,NULL)",
       "L_LPGNextArticleId( m_logpageID, &articleId , NULL )"},
      [this](TypedObjId article) { ReadArticle(*m_formatter, m_objID, article.id); });
  // The last argument tells the two layout walks apart: the extra framed objects get a null id,
  // the area-like objects below get the id of the page.
  ForEachChild(kReaderReporter, m_logpageID, L_LPGInitExtraLFramedIterator,
               "L_LPGInitExtraLFramedIterator( m_logpageID, NULL , L_FALSE )", L_LPGNextExtraLFramedId,
               "L_LPGNextExtraLFramedId( m_logpageID, &frameId , NULL )",
               [this](TypedObjId frame) { ReadLayoutObject(*m_formatter, m_objID, frame, L_NULL_ID); });
  ForEachChild(kReaderReporter, m_logpageID, L_LPGInitArealikeIterator,
               "L_LPGInitArealikeIterator( m_logpageID, NULL , L_FALSE )", L_LPGNextArealikeId,
               "L_LPGNextArealikeId( m_logpageID, &areaId , &objType , NULL )",
               [this](TypedObjId object) { ReadLayoutObject(*m_formatter, m_objID, object, m_objID); });
}

void CDFReaderPageHeader::ReadData() {
  const int32_t* languages = nullptr;
  int32_t count = 0;
  kReaderReporter.Check(L_PGGetLanguages(m_objID, &languages, &count),
                        "L_PGGetLanguages(m_objID, &pLanguages , &numberOfLanguages)");
  // With a count of 0 the loop does not run, and the pointer, which may still be null, is not
  // read.
  for (int32_t i = 0; i < count; ++i) AddLanguage(*m_formatter, m_objID, languages[i]);
}
