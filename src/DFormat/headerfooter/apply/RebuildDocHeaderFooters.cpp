#include "DFormat/headerfooter/apply/RebuildDocHeaderFooters.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/CreateDocHeaderFooter.h"
#include "DFormat/headerfooter/apply/ReCutHeaderFooter.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDHdrFooter.h"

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

void RegisterPages(CLogDoc& document, const HFListEntry& run, LS_OBJID articleId, const NupaShape& shape) {
  const std::vector<LS_OBJID> pageIds = run.PageIds();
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
        RegisterPages(document, run, articleId, shape);
      usedArticles.insert(articleId);
    }
  }
}
