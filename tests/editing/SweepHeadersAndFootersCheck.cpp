// A header or footer names only pages of the document, none twice, and each that it shows on carries it.

#include "DocumentSweep.h"

namespace sweep {

namespace {

// Whether a page that a header or footer lists must carry it. An odd-page or an even-page one also lists the pages
// between and beside those that show it, so that it runs on across them when the document is read back: a page of the
// other parity may be listed without carrying it, unless it is the first page listed and the header is visible on its
// first page.
bool MustCarry(uint32_t whereVisible, int number, int first) {
  const uint32_t parity = whereVisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
  if (parity != L_WHERE_ODDPAGE && parity != L_WHERE_EVENPAGE) return true;
  if (number == first && (whereVisible & L_WHERE_FIRSTPAGE)) return true;
  return (number % 2 == 0) == (parity == L_WHERE_EVENPAGE);
}

}  // namespace

void DocumentSweep::CheckHeadersAndFooters(const std::map<LS_OBJID, LS_OBJID>& pageOfLogical) {
  std::map<LS_OBJID, std::set<LS_OBJID>> listedNow;
  std::set<std::pair<LS_OBJID, LS_OBJID>> waiting;
  // Listed without the page carrying it, where the page waits to be read again: decided once every listing is known.
  std::vector<std::tuple<LS_OBJID, LS_OBJID, const char*>> unshown;
  const auto saveListing = [&] {
    for (const auto& [header, page] : waiting) {
      if (IsVerbose() && !m_waiting.contains({header, page})) {
        std::cout << StrFormat("   waits for %s to be read again: %d", PageName(page), header.localId) << std::endl;
      }
    }
    m_listedBefore = std::move(listedNow);
    m_waiting = std::move(waiting);
  };
  LS_OBJID document;
  if (Failed(L_SGetLogicalDocument(Storage(), &document)) || !document) return saveListing();
  for (const LS_OBJID header : Members(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE type = L_HDRFOO_HEADER;
    L_DHFGetType(header, &type);
    m_sideOf[header] = type;
    const char* what = type == L_HDRFOO_HEADER ? "header" : "footer";
    const _LE_GROUPTYPE group = type == L_HDRFOO_HEADER ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
    uint32_t whereVisible = L_WHERE_EVERYWHERE;
    L_DHFGetWhereVisible(header, &whereVisible);
    std::set<LS_OBJID> named;
    std::vector<LS_OBJID> listed;
    for (const LS_OBJID logical : Members(header, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      const auto page = pageOfLogical.find(logical);
      if (page == pageOfLogical.end()) {
        Find("header or footer names a page not in the document", StrFormat("%s %d", what, header.localId));
      } else if (!named.insert(logical).second) {
        Find("header or footer names a page twice",
             StrFormat("%s %d, %s", what, header.localId, PageName(page->second)));
      } else {
        listed.push_back(page->second);
      }
    }
    listedNow[header].insert(listed.begin(), listed.end());
    if (listed.empty()) continue;
    const int first = std::ranges::min(listed | std::views::transform([&](LS_OBJID page) { return NumberOf(page); }));
    for (const LS_OBJID page : listed) {
      // An edit reaches the document formatter as a change to the page, which it takes up only at the next
      // UpdatePage or document pass (or when the host closes the page, which the sweep does only at the end): until
      // then the headers and footers it had still list it, though an edit took their copy off the page. A copy that
      // an edit left and that went with a later step is a finding.
      if (m_takenOff.contains({page, group})) continue;
      if (MustCarry(whereVisible, NumberOf(page), first) && !Carries(page, group)) {
        if (WaitsForTheEdit(header, page)) {
          waiting.insert({header, page});
        } else {
          unshown.emplace_back(header, page, what);
        }
      }
    }
  }
  for (const auto& [header, page, what] : unshown) {
    if (WaitedOnAnotherOfItsSide(header, page, listedNow)) {
      waiting.insert({header, page});
      continue;
    }
    Find("header or footer names a page without it", StrFormat("%s %d, %s", what, header.localId, PageName(page)));
  }
  saveListing();
}

bool DocumentSweep::WaitedOnAnotherOfItsSide(LS_OBJID header, LS_OBJID page,
                                             const std::map<LS_OBJID, std::set<LS_OBJID>>& listedNow) const {
  if (!m_unreadEdits.contains(page)) return false;
  return std::ranges::any_of(m_waiting, [&](const std::pair<LS_OBJID, LS_OBJID>& waited) {
    if (waited.second != page || waited.first == header || m_sideOf.at(waited.first) != m_sideOf.at(header)) {
      return false;
    }
    const auto listed = listedNow.find(waited.first);
    return listed == listedNow.end() || !listed->second.contains(page);
  });
}

bool DocumentSweep::WaitsForTheEdit(LS_OBJID header, LS_OBJID page) const {
  if (!m_unreadEdits.contains(page)) return false;
  if (m_waiting.contains({header, page})) return true;
  const auto before = m_listedBefore.find(header);
  return m_oldRecordsMet.contains(page) && (before == m_listedBefore.end() || !before->second.contains(page));
}

}  // namespace sweep
