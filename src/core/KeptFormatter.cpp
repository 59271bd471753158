/*
 * Compares which pages each header and footer of a document lists before and after some work, and
 * hands the ids that differ to the formatter registered under the document's section id.
 * Constructing the watch takes the first map, so it must happen before the work; Follow takes the
 * second. FollowChangedPage compares nothing and passes on the one page it is given.
 */
#include "core/KeptFormatter.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "DFormat/core/CNotification.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"

namespace {

// Read without moving a host's walk of them.
std::map<LS_OBJID, std::vector<LS_OBJID>> PagesOfHeadersAndFooters(LS_OBJID document) {
  LS_OBJID logicalDocument = document;
  // When no logical document can be found the map is empty, just as for a document without headers
  // and footers.
  if (L_GetObjType(document) != L_OT_LOGICALDOCUMENT && Failed(L_SGetLogicalDocument(document, &logicalDocument))) {
    return {};
  }
  std::map<LS_OBJID, std::vector<LS_OBJID>> pages;
  for (const LS_OBJID header :
       StoreMembersKeepingWalk(logicalDocument, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    pages.emplace(header, StoreMembersKeepingWalk(header, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId));
  }
  return pages;
}

}  // namespace

HeaderFooterWatch::HeaderFooterWatch(LS_OBJID document)
    : m_document(document), m_pages(PagesOfHeadersAndFooters(document)) {}

void HeaderFooterWatch::Follow() const {
  std::vector<LS_OBJID> changed;
  const std::map<LS_OBJID, std::vector<LS_OBJID>> now = PagesOfHeadersAndFooters(m_document);
  // Those gone first: a page that one of them listed may be listed by another now.
  for (const auto& [header, pages] : m_pages) {
    if (!now.contains(header)) changed.push_back(header);
  }
  for (const auto& [header, pages] : now) {
    const auto before = m_pages.find(header);
    // Vectors compare by order too, so the same pages listed in another order count as a change.
    // With 7 listing {1, 2, 3} before, and 7 listing {1, 3} and 9 listing {2} now, both 7 and 9
    // are passed on.
    if (before == m_pages.end() || before->second != pages) changed.push_back(header);
  }
  CDocFormatters* registry = DocFormatterRegistry();
  if (changed.empty() || !registry) return;
  const DocFormatterEntry kept = registry->FindDocFormatter(m_document.sectionId);
  if (!kept) return;
  const CDocFormatter::Access access(*kept.formatter);
  kept.formatter->m_logDoc->FollowSavedHdrFooters(changed);
}

void FollowChangedPage(LS_OBJID document, LS_OBJID page) {
  CDocFormatters* registry = DocFormatterRegistry();
  if (!page || !registry) return;
  const DocFormatterEntry kept = registry->FindDocFormatter(document.sectionId);
  if (!kept) return;
  const CDocFormatter::Access access(*kept.formatter);
  if (kept.formatter->m_notification) kept.formatter->m_notification->NoteModifiedPage(page);
}
