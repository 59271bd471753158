// Detection looks at every page, but only the entries it finds are rebuilt. A page that is worked on and kept its
// candidates, but that no entry holds any more (it was moved away from the pages that repeat its lines, or they were
// removed), would otherwise keep the document header or footer of its old neighbours: shown on it, and its paragraphs
// in the group of that header, while the pass has decided that they are body text.
#include "DFormat/headerfooter/apply/LeaveUnfoundHdrFooters.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/ApplyHeaderFooterLayout.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/headerfooter/detect/HFList.h"

namespace {

// The page's content record, measured before the page left its header or footer, still holds that side's band. The end
// of the run would clip the areas that stood there, body text now, to the band's edge, away from their own paragraphs.
void ForgetBand(CDocFormatter& formatter, LS_OBJID pageId, bool isHeader) {
  const auto record = formatter.m_areaModifications.find(pageId);
  if (record == formatter.m_areaModifications.end()) return;
  (isHeader ? record->second.headerRect : record->second.footerRect) = kAbsentBox;
}

}  // namespace

void LeaveUnfoundHdrFooters(CDocFormatter& formatter, const HFList& list, LS_OBJID virtualPhysPage) {
  std::set<std::pair<LS_OBJID, bool>> found;  // a page and a side
  for (const HFListEntry& entry : list) {
    for (const HFPageEntry& page : entry.pages) found.emplace(page.pageId, entry.isHeader);
  }
  for (auto& [pageId, page] : formatter.m_pageMap) {
    // A read-only page keeps what it has.
    if (!page.NeedsWork(DFM_HeaderFooter) || page.HasState(L_PS_READ_ONLY_PAGE)) continue;
    for (const bool isHeader : {true, false}) {
      if (found.contains({pageId, isHeader})) continue;
      const bool left = ReturnDocHeaderFooterToBody(formatter, page, isHeader);
      (isHeader ? RemoveDocHeader : RemoveDocFooter)(formatter, pageId, virtualPhysPage);
      if (left) ForgetBand(formatter, pageId, isHeader);
    }
  }
}
