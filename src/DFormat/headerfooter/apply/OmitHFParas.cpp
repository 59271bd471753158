/*
 * Works in two sweeps that share the set of covered pages and sides. The first goes through the
 * list and spares the paragraphs that an entry names; the second takes each page and side that the
 * first did not cover, and spares none. The set must therefore be complete before the second sweep
 * starts.
 */
#include "DFormat/headerfooter/apply/OmitHFParas.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

void OmitAllBut(const IndexedObjIdList& kept, CPageInfo& page, bool isHeader, const char* traceFormat) {
  for (DFParaInfo& para : GetCandidateStore(page, isHeader)) {
    // Records of other types pass untouched, so a second run over the same list changes nothing
    // more.
    if (!IsHeaderFooterGroupType(para.original) || kept.Contains(para.id)) continue;
    kDFFormatterLog.Line(1, traceFormat, SideLabel(isHeader), para.id.sectionId, para.id.pageId, para.id.localId);
    para.original = L_GT_BODY;
  }
}

}  // namespace

void OmitHFParas(CDocFormatter& formatter, const HFList& list) {
  std::set<std::pair<LS_OBJID, bool>> covered;  // a page and a side
  for (const HFListEntry& entry : list) {
    for (const HFPageEntry& pageEntry : entry.pages) {
      CPageInfo* page = formatter.FindPage(pageEntry.pageId);
      if (!page) continue;
      covered.emplace(pageEntry.pageId, entry.isHeader);
      OmitAllBut(pageEntry.paraIds, *page, entry.isHeader, "%s#HFOmit: (%d,%d,%d)");
    }
  }
  for (const bool isHeader : {true, false}) {
    for (CPageInfo* page : formatter.PagesInOrder()) {
      if (!covered.contains({page->m_pageheaderId, isHeader}))
        OmitAllBut({}, *page, isHeader, "%s#HFOmit2: (%d,%d,%d)");
    }
  }
}
