// Which page shows which of the document's headers and footers.
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "dorvu/HeaderFooter.h"
#include "dorvu/Object.h"

LS_OBJID CLogDoc::GetPageDocHeaderId(LS_OBJID pageId) const {
  // The lookup uses `find` so that asking makes no entry. A null id means that the page has no
  // entry, or that its header was cleared.
  const auto page = m_pagehdrfooters.find(pageId);
  return page == m_pagehdrfooters.end() ? L_NULL_ID : page->second.header;
}

LS_OBJID CLogDoc::GetPageDocFooterId(LS_OBJID pageId) const {
  const auto page = m_pagehdrfooters.find(pageId);
  return page == m_pagehdrfooters.end() ? L_NULL_ID : page->second.footer;
}

void CLogDoc::ClearPageArticle(_LE_HDRFOOTYPE kind, LS_OBJID pageId) {
  const auto page = m_pagehdrfooters.find(pageId);
  // The entry itself stays, since it also holds the page's article of the other kind.
  if (page != m_pagehdrfooters.end()) page->second.Of(kind) = L_NULL_ID;
}

Ref<NupaDHdrFooter> CLogDoc::GetDHdrFooterByArticle(LS_OBJID articleId) const {
  return doc_object::FirstWithKey(m_hdrfooterarticles, articleId);
}

// An article has a header and a footer at most, so only its first two entries are looked at.
Ref<NupaDHdrFooter> CLogDoc::FindHdrFooter(_LE_HDRFOOTYPE kind, LS_OBJID articleId) const {
  constexpr int kEntriesLookedAt = 2;
  auto [entry, end] = m_hdrfooterarticles.equal_range(articleId);
  for (int looked = 0; entry != end && looked < kEntriesLookedAt; ++entry, ++looked) {
    if (entry->second->m_hdrfooter == kind) return entry->second;
  }
  return nullptr;
}

Ref<NupaDHdrFooter> CLogDoc::AddDocHeaderPages(LS_OBJID articleId, std::span<const LS_OBJID> pages,
                                               uint32_t whereVisible, const NupaShape& shape) {
  return AddHdrFooterPages(L_HDRFOO_HEADER, articleId, pages, whereVisible, shape);
}

Ref<NupaDHdrFooter> CLogDoc::AddDocFooterPages(LS_OBJID articleId, std::span<const LS_OBJID> pages,
                                               uint32_t whereVisible, const NupaShape& shape) {
  return AddHdrFooterPages(L_HDRFOO_FOOTER, articleId, pages, whereVisible, shape);
}

Ref<NupaDHdrFooter> CLogDoc::AddDocHeaderPage(LS_OBJID articleId, LS_OBJID pageId, uint32_t whereVisible,
                                              const NupaShape& shape) {
  // The span covers the parameter itself, which lives until the call returns.
  return AddDocHeaderPages(articleId, {&pageId, 1}, whereVisible, shape);
}

Ref<NupaDHdrFooter> CLogDoc::AddDocFooterPage(LS_OBJID articleId, LS_OBJID pageId, uint32_t whereVisible,
                                              const NupaShape& shape) {
  return AddDocFooterPages(articleId, {&pageId, 1}, whereVisible, shape);
}

// Finds or makes the object, then records each page twice: in the object's page set, and in
// `m_pagehdrfooters`, which leads from the page back to the article. A new object is made even
// when there are no pages.
Ref<NupaDHdrFooter> CLogDoc::AddHdrFooterPages(_LE_HDRFOOTYPE kind, LS_OBJID articleId, std::span<const LS_OBJID> pages,
                                               uint32_t whereVisible, const NupaShape& shape) {
  Ref<NupaDHdrFooter> hdrFooter = FindHdrFooter(kind, articleId);
  // No pages change nothing on an existing one, its visibility included.
  if (hdrFooter && pages.empty()) return hdrFooter;
  if (!hdrFooter) {
    hdrFooter = CreateChildNode<NupaDHdrFooter>(*this);
    hdrFooter->m_article = articleId;
    hdrFooter->m_hdrfooter = kind;
    hdrFooter->m_shape = shape;
    // This is set before `whereVisible` is looked at, so a new object shows everywhere when the
    // caller passes 0.
    hdrFooter->m_wherevisible = L_WHERE_EVERYWHERE;
    m_hdrFooters.insert(hdrFooter);
    // Later calls find the object through this map alone, so an object missing here would be made
    // a second time for the same article.
    m_hdrfooterarticles.emplace(articleId, hdrFooter);
  }
  if (whereVisible != 0) hdrFooter->m_wherevisible = whereVisible;
  for (const LS_OBJID pageId : pages) {
    hdrFooter->m_pageIds.insert(pageId);
    // This replaces the article that the page named before for this kind. Another object that
    // lists the page keeps it in its own set.
    m_pagehdrfooters[pageId].Of(kind) = articleId;
  }
  return hdrFooter;
}

void CLogDoc::RemoveDocHeaderPage(LS_OBJID articleId, LS_OBJID pageId) {
  RemoveHdrFooterPage(L_HDRFOO_HEADER, articleId, pageId);
}

void CLogDoc::RemoveDocFooterPage(LS_OBJID articleId, LS_OBJID pageId) {
  RemoveHdrFooterPage(L_HDRFOO_FOOTER, articleId, pageId);
}

void CLogDoc::RemoveHdrFooterPage(_LE_HDRFOOTYPE kind, LS_OBJID articleId, LS_OBJID pageId) {
  const Ref<NupaDHdrFooter> hdrFooter = FindHdrFooter(kind, articleId);
  if (!hdrFooter) return;
  hdrFooter->m_pageIds.erase(pageId);
  ClearPageArticle(kind, pageId);
  // With pages 4 and 5, removing 4 keeps the object and removing 5 drops it. The local reference
  // keeps it alive while the containers let go of it.
  if (hdrFooter->m_pageIds.empty()) DropHdrFooter(hdrFooter);
}

void CLogDoc::RemoveDocHeaderArticle(LS_OBJID articleId) { RemoveHdrFooterArticle(L_HDRFOO_HEADER, articleId); }

void CLogDoc::RemoveDocFooterArticle(LS_OBJID articleId) { RemoveHdrFooterArticle(L_HDRFOO_FOOTER, articleId); }

void CLogDoc::RemoveHdrFooterArticle(_LE_HDRFOOTYPE kind, LS_OBJID articleId) {
  const Ref<NupaDHdrFooter> hdrFooter = FindHdrFooter(kind, articleId);
  if (!hdrFooter) return;
  // The page entries are cleared first, because the set about to be emptied is what tells which
  // pages they are.
  for (const LS_OBJID pageId : hdrFooter->m_pageIds) ClearPageArticle(kind, pageId);
  hdrFooter->m_pageIds.clear();
  DropHdrFooter(hdrFooter);
}

// Takes the object out of the node tree, the set and the article map. The page entries and
// `m_savedHdrFooters` are left to the caller. The caller must pass a reference of its own, not the
// one inside `m_hdrFooters`, which the erase destroys. The article must still be the one it was
// entered under.
void CLogDoc::DropHdrFooter(const Ref<NupaDHdrFooter>& hdrFooter) {
  RemoveChild(hdrFooter);
  m_hdrFooters.erase(hdrFooter);
  doc_object::EraseEntry(m_hdrfooterarticles, hdrFooter->m_article, hdrFooter);
}

void CLogDoc::RemovePageFromDHdrFooters(LS_OBJID pageId) {
  // An object that loses its last page here stays in the document.
  for (const Ref<NupaDHdrFooter>& hdrFooter : m_hdrFooters) hdrFooter->m_pageIds.erase(pageId);
}

void CLogDoc::FilterPagesByParity(const Ref<NupaDHdrFooter>& hdrFooter) const {
  kLogDocReporter.Guard(kIgnoredLogDocFailure, [&] {
    // With both bits set, or neither, the value matches no branch below and all pages stay.
    const uint32_t parity = hdrFooter->m_wherevisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
    TiedIds& pages = hdrFooter->m_pageIds;
    if (pages.empty()) return;
    if (parity == L_WHERE_ODDPAGE) {
      // The first page has to be picked before anything is erased. If the set holds pages 2 to 5
      // and begins with 2, first and odd together keep 2, 3 and 5; odd alone keeps 3 and 5.
      const LS_OBJID spared = hdrFooter->m_wherevisible & L_WHERE_FIRSTPAGE ? *pages.begin() : L_NULL_ID;
      std::erase_if(pages, [&](LS_OBJID page) { return page != spared && GetPageIndex(page) % 2 == 0; });
    } else if (parity == L_WHERE_EVENPAGE) {
      // A page of unknown position has index 0 and counts as even, so it stays here but is erased
      // by the odd branch.
      std::erase_if(pages, [&](LS_OBJID page) { return GetPageIndex(page) % 2 == 1; });
    }
  });
}

bool CLogDoc::AddFollowingPages(const Ref<NupaDHdrFooter>& hdrFooter, const IndexedObjIdList& pageSequence) {
  bool added = false;
  kLogDocReporter.Guard(kIgnoredLogDocFailure, [&] {
    // The loop walks a copy, so pages it adds are not followed in turn. In a sequence of 1 to 6,
    // the set 2, 5 becomes 2, 3, 5, 6; a further call would spread it again.
    for (const LS_OBJID pageId : TiedIds(hdrFooter->m_pageIds)) {
      auto page = pageSequence.Find(pageId);
      // A page that is not in the sequence, or is its last, has no follower.
      if (page == pageSequence.end() || ++page == pageSequence.end()) continue;
      added |= hdrFooter->m_pageIds.insert(*page).second;
    }
  });
  return added;
}

namespace {

std::set<LS_OBJID> SavedPagesOf(LS_OBJID hdrFooterId) {
  std::set<LS_OBJID> pages;
  for (const LS_OBJID logicalPage :
       StoreMembersKeepingWalk(hdrFooterId, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
    LS_OBJID pageId;
    // The store lists logical pages, while the formatter's sets hold their parents. One whose
    // parent can't be read, or is null, is left out.
    if (L_LOGetParentId(logicalPage, &pageId) == RECERR::Ok && pageId) pages.insert(pageId);
  }
  return pages;
}

}  // namespace

// A page that moved from one to another leaves the first before it joins the second.
void CLogDoc::FollowSavedHdrFooters(std::span<const LS_OBJID> hdrFooterIds) {
  // Joining waits until all ids are handled, because leaving is judged by the article. If page 7
  // moved between two objects of the same article and joined first, the leaving step would then
  // clear its new entry.
  std::vector<std::pair<Ref<NupaDHdrFooter>, std::set<LS_OBJID>>> joined;
  for (const LS_OBJID id : hdrFooterIds) {
    const auto known = std::ranges::find(m_savedHdrFooters, id, &NupaDHdrFooter::m_ownID);
    // Gone from the store, as a copy that an undone redaction made: its pages are listed by another, if at all.
    if (!L_IsValidObj(id)) {
      if (known == m_savedHdrFooters.end()) continue;
      // A copy is needed, since erasing from `m_savedHdrFooters` destroys the reference that
      // `known` points to.
      const Ref<NupaDHdrFooter> gone = *known;
      for (const LS_OBJID pageId : gone->m_pageIds) {
        const bool isHeader = gone->m_hdrfooter == L_HDRFOO_HEADER;
        // The page may name another article by now, and that entry must survive.
        if ((isHeader ? GetPageDocHeaderId(pageId) : GetPageDocFooterId(pageId)) == gone->m_article) {
          ClearPageArticle(gone->m_hdrfooter, pageId);
        }
      }
      m_savedHdrFooters.erase(gone);
      DropHdrFooter(gone);
      continue;
    }
    if (known == m_savedHdrFooters.end()) {
      const Ref<NupaDHdrFooter> made = CreateChildNode<NupaDHdrFooter>(*this, id);
      // Loading comes before the entries below, as it supplies the article that serves as key and
      // the pages that join later.
      made->Load({});
      m_hdrFooters.insert(made);
      m_savedHdrFooters.insert(made);
      m_hdrfooterarticles.emplace(made->m_article, made);
      joined.emplace_back(made, made->m_pageIds);
      continue;
    }
    const Ref<NupaDHdrFooter>& hdrFooter = *known;
    // The store is compared with the pages last known as saved, not with those in memory, so
    // unsaved changes stand out and survive. Say 1, 2, 3 were saved, memory has 1, 2, 4 and the
    // store now lists 2, 3, 5. Page 1 leaves and 5 joins, so memory ends with 2, 4, 5: the unsaved
    // removal of 3 and addition of 4 are kept.
    const std::set<LS_OBJID> saved = SavedPagesOf(id);
    std::set<LS_OBJID> added;
    for (const LS_OBJID pageId : saved) {
      if (!hdrFooter->m_savedPageIds.contains(pageId)) added.insert(pageId);
    }
    // The copy lets the loop erase from the set it goes through.
    for (const LS_OBJID pageId : TiedIds(hdrFooter->m_savedPageIds)) {
      if (saved.contains(pageId)) continue;
      hdrFooter->m_savedPageIds.erase(pageId);
      hdrFooter->m_pageIds.erase(pageId);
      const bool isHeader = hdrFooter->m_hdrfooter == L_HDRFOO_HEADER;
      if ((isHeader ? GetPageDocHeaderId(pageId) : GetPageDocFooterId(pageId)) == hdrFooter->m_article) {
        ClearPageArticle(hdrFooter->m_hdrfooter, pageId);
      }
    }
    // The object is kept even if it has lost all its pages, since its store object still exists.
    joined.emplace_back(hdrFooter, std::move(added));
  }
  for (const auto& [hdrFooter, pages] : joined) {
    for (const LS_OBJID pageId : pages) {
      // Noting the page as saved too keeps the next call from taking it for a new one.
      hdrFooter->m_savedPageIds.insert(pageId);
      hdrFooter->m_pageIds.insert(pageId);
      m_pagehdrfooters[pageId].Of(hdrFooter->m_hdrfooter) = hdrFooter->m_article;
    }
  }
}
