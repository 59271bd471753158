#include "DFormat/headerfooter/apply/RebuildDocHeaderFooters.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/CreateDocHeaderFooter.h"
#include "DFormat/headerfooter/apply/ReCutHeaderFooter.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "dorvu/Store.h"

namespace {

const char* SideName(bool isHeader) { return isHeader ? "Header" : "Footer"; }

bool HoldsExactly(const DFParaInfoMap& store, const IndexedObjIdList& paraIds) {
  size_t count = 0;
  for (const DFParaInfo& para : store) {
    if (!IsHeaderFooterGroupType(para.original)) continue;
    if (!paraIds.Contains(para.id)) return false;
    ++count;
  }
  return count == paraIds.size();
}

// Takes the pages that are to get the entry's document header or footer off their old one. In document order.
std::vector<CPageInfo*> DetachPages(CDocFormatter& formatter, const HFListEntry& entry, LS_OBJID virtualPhysPage) {
  const char* label = SideLabel(entry.isHeader);
  const char* name = SideName(entry.isHeader);
  std::set<LS_OBJID> detached;
  const auto detach = [&](LS_OBJID pageId) {
    (entry.isHeader ? RemoveDocHeader : RemoveDocFooter)(formatter, pageId, virtualPhysPage);
    detached.insert(pageId);
  };

  for (const HFPageEntry& pageEntry : entry.pages) {
    const LS_OBJID pageId = pageEntry.pageId;
    CPageInfo& page = formatter.m_pageMap.at(pageId);
    if (page.NeedsWork(DFM_HeaderFooter)) {
      kDFFormatterLog.Line(2, "%s# hf - RemoveDoc%s() - pages.insert() Page Id: %s", label, name, pageId);
      detach(pageId);
      continue;
    }

    kDFFormatterLog.Line(2, " nohf Page Id: %s", pageId);
    const LS_OBJID articleId = DocHdrFooterOfPage(*formatter.m_logDoc, pageId, entry.isHeader);
    if (!articleId && !page.HasState(L_PS_READ_ONLY_PAGE)) detached.insert(pageId);
    const Ref<NupaDHdrFooter> shown = formatter.m_logDoc->GetDHdrFooterByArticle(articleId);
    if (!articleId || !shown || !HoldsExactly(GetCandidateStore(page, entry.isHeader), pageEntry.paraIds)) continue;
    // A copy: each page leaves the set.
    for (const LS_OBJID sharer : TiedIds(shown->m_pageIds)) {
      kDFFormatterLog.Line(2, "%s# nohf - RemoveDoc%s() - pages.insert() Page Id: %s, Art Id: %s", label, name, sharer,
                           articleId);
      detach(sharer);
    }
  }

  std::vector<CPageInfo*> pages = formatter.PagesInOrder();
  std::erase_if(pages, [&](const CPageInfo* page) { return !detached.contains(page->m_pageheaderId); });
  return pages;
}

LS_OBJID FirstShownArticle(const CLogDoc& document, const HFListEntry& run) {
  for (const HFPageEntry& page : run.pages) {
    if (const LS_OBJID articleId = DocHdrFooterOfPage(document, page.pageId, run.isHeader)) return articleId;
  }
  return L_NULL_ID;
}

bool IsGroupOfType(LS_OBJID id, _LE_GROUPTYPE wanted) {
  _LE_GROUPTYPE type = L_GT_NONE;
  if (id && L_IsValidObj(id) && L_GetObjType(id) == L_OT_LGROUP) L_LGGetType(id, &type);
  return type == wanted;
}

// The group itself or any group around it, up to the article.
bool LiesWithin(LS_OBJID group, LS_OBJID container) {
  for (LS_OBJID at = group; at && L_IsValidObj(at) && L_GetObjType(at) == L_OT_LGROUP;) {
    if (at == container) return true;
    if (L_LOGetParentId(at, &at) != RECERR::Ok) return false;
  }
  return false;
}

// The paragraphs found as a page's header and those found as its footer can stand in the cells of one table, which the
// layout moves whole. Each side's layout then takes the table into its own group, and the later one empties and
// deletes the group of the other: that page carries nothing of this side, and registering it would list it with a
// document header or footer that it does not show. (A page whose record predates an edit that took its header away
// stays listed until it is read again: its paragraphs are not in the other side's group.)
bool LostItsGroup(const CDocFormatter& formatter, const HFListEntry& detected, LS_OBJID pageId) {
  const auto laidOut = std::ranges::find(detected.pages, pageId, &HFPageEntry::pageId);
  if (laidOut == detected.pages.end()) return false;
  const CPageInfo& page = formatter.m_pageMap.at(pageId);
  if (page.HasState(L_PS_READ_ONLY_PAGE)) return false;
  const LS_OBJID own = detected.isHeader ? page.m_headergroup : page.m_footergroup;
  const LS_OBJID other = detected.isHeader ? page.m_footergroup : page.m_headergroup;
  if (IsGroupOfType(own, detected.isHeader ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER) ||
      !IsGroupOfType(other, detected.isHeader ? L_GT_DOC_FOOTER : L_GT_DOC_HEADER)) {
    return false;
  }
  return std::ranges::any_of(laidOut->paraIds, [&](LS_OBJID paraId) {
    const auto listed = page.m_parasToGroup.find(paraId);
    return listed != page.m_parasToGroup.end() && LiesWithin(listed->second, other);
  });
}

void RegisterPages(CDocFormatter& formatter, const HFListEntry& detected, const HFListEntry& run, LS_OBJID articleId,
                   const NupaShape& shape, LS_OBJID virtualPhysPage) {
  CLogDoc& document = *formatter.m_logDoc;
  std::vector<LS_OBJID> pageIds = run.PageIds();
  std::erase_if(pageIds, [&](LS_OBJID pageId) { return LostItsGroup(formatter, detected, pageId); });
  // Built for pages that all lost theirs, it is shown nowhere; nor is it there to be fitted to its page afterwards.
  if (pageIds.empty()) {
    RemoveDocHeaderFooter(formatter, articleId, virtualPhysPage, EmptiedArticle::Delete);
    formatter.m_hdrFootersToAdjust.erase(articleId);
    return;
  }
  if (kDFFormatterLog.IsOn(2)) LogObjIdList(run.isHeader ? "H# AddHeader : " : "F# AddFooter : ", pageIds);
  if (run.isHeader) {
    document.AddDocHeaderPages(articleId, pageIds, run.where, shape);
  } else {
    document.AddDocFooterPages(articleId, pageIds, run.where, shape);
  }
}

HFList CutIntoRuns(CDocFormatter& formatter, std::span<CPageInfo* const> pages, const HFListEntry& entry) {
  kDFFormatterLog.Piece(2, "\tReCutHeaderFooter - INPUT : ");
  if (kDFFormatterLog.IsOn(2)) LogPageIdRanges(pages);
  HFList runs = ReCutHeaderFooter(formatter, pages, entry);
  if (kDFFormatterLog.IsOn(2)) LogHeaderFooterPageLists("\tReCutHeaderFooter - OTUPUT : ", runs);
  return runs;
}

}  // namespace

void RebuildDocHeaderFooters(CDocFormatter& formatter, const HFList& list, const DocHeaderFooterContext& context) {
  CLogDoc& document = *formatter.m_logDoc;
  std::set<LS_OBJID> usedArticles;
  for (const HFListEntry& entry : list) {
    const std::vector<CPageInfo*> pages = DetachPages(formatter, entry, context.virtualPage.physical);
    if (pages.empty()) continue;
    for (const HFListEntry& run : CutIntoRuns(formatter, pages, entry)) {
      NupaShape shape(run.rect);
      LS_OBJID articleId = FirstShownArticle(document, run);
      if (usedArticles.contains(articleId)) articleId = L_NULL_ID;
      if (CreateDocHeaderFooter(formatter, run, context, shape, articleId))
        RegisterPages(formatter, entry, run, articleId, shape, context.virtualPage.physical);
      usedArticles.insert(articleId);
    }
  }
}
