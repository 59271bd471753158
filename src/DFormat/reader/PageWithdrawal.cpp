#include "DFormat/reader/PageWithdrawal.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "dorvu/Object.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"

void MarkRelativePages(CDocFormatter& formatter, LS_OBJID pageId) {
  IndexedObjIdList relatives;
  formatter.FindRelativePages(pageId, relatives, formatter.m_formatFlags);
}

void MarkRelativePagesOfAReadPage(CDocFormatter& formatter, LS_OBJID pageId) {
  MarkRelativePages(formatter, pageId);
  if (formatter.HasFormatFlag(DFM_HeaderFooter)) return;
  // A call that does no header and footer work still takes the page off its headers and footers: so does the refresh
  // while a page formatter is at work on the page. The pages that keep them must take part in the run that takes the
  // page up, which can no longer find them. Without them that run compares the page only with the pages after it, and
  // the last page of a running header finds none: it keeps no header or footer, and is never searched for them again.
  // A removed page needs none of this: the pages that it leaves keep their headers and footers.
  for (const auto& [articleId, hdrFooter] : formatter.m_logDoc->m_hdrfooterarticles) {
    if (!hdrFooter->m_pageIds.contains(pageId)) continue;
    for (const LS_OBJID relative : hdrFooter->m_pageIds) formatter.ForceToFormatPage(relative, DFM_HeaderFooter);
  }
}

void DetachFromHdrFooters(const DFReporter& reporter, CDocFormatter& formatter, LS_OBJID pageId) {
  LS_OBJID virtualPhysPageId;
  reporter.Check(L_PGGetPhysicalPage(formatter.m_virtualPageId, &virtualPhysPageId),
                 "L_PGGetPhysicalPage( m_virtualPageId, &virtualPhysPageId )");
  CheckedOpen virtualPhysPage(reporter, virtualPhysPageId, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage,
                              "L_PPGOpenLPhysicalPage( virtualPhysPageId )");
  CLogDoc& document = *formatter.m_logDoc;
  if (document.GetPageDocHeaderId(pageId)) RemoveDocHeader(formatter, pageId, virtualPhysPageId);
  if (document.GetPageDocFooterId(pageId)) RemoveDocFooter(formatter, pageId, virtualPhysPageId);
  virtualPhysPage.Close("L_PPGCloseLPhysicalPage( virtualPhysPageId )");
  document.RemovePageFromDHdrFooters(pageId);
}

void DropUnshownHdrFooters(const DFReporter& reporter, CDocFormatter& formatter) {
  CLogDoc& document = *formatter.m_logDoc;
  std::vector<Ref<NupaDHdrFooter>> unshown;
  for (const auto& [articleId, hdrFooter] : document.m_hdrfooterarticles) {
    if (hdrFooter->m_pageIds.empty()) unshown.push_back(hdrFooter);
  }
  if (unshown.empty()) return;

  LS_OBJID virtualPhysPageId;
  reporter.Check(L_PGGetPhysicalPage(formatter.m_virtualPageId, &virtualPhysPageId),
                 "L_PGGetPhysicalPage( m_virtualPageId, &virtualPhysPageId )");
  CheckedOpen virtualPhysPage(reporter, virtualPhysPageId, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage,
                              "L_PPGOpenLPhysicalPage( virtualPhysPageId )");
  for (const Ref<NupaDHdrFooter>& hdrFooter : unshown) {
    const LS_OBJID articleId = hdrFooter->m_article;
    if (hdrFooter->m_hdrfooter == L_HDRFOO_HEADER) {
      document.RemoveDocHeaderArticle(articleId);
    } else {
      document.RemoveDocFooterArticle(articleId);
    }
    if (document.GetDHdrFooterByArticle(articleId)) continue;
    RemoveDocHeaderFooter(formatter, articleId, virtualPhysPageId, EmptiedArticle::Delete);
    formatter.m_hdrFootersToAdjust.erase(articleId);
  }
  virtualPhysPage.Close("L_PPGCloseLPhysicalPage( virtualPhysPageId )");
}

void WithdrawUses(CLogDoc& document, CPageInfo& page, Withdrawal which) {
  const auto goes = [which](LS_OBJID id, L_OBJTYPE type) {
    return which == Withdrawal::AllObjects || L_GetObjType(id) != type;
  };
  // The record lists every style of the page, but only those that the style pass has taken up are tied to a document
  // style, and the update of the document from the store unties those of objects that the store has dropped. An id
  // that is tied to nothing has nothing to withdraw; handed on, it would be reported as an internal error.
  const auto withdraw = [&](LS_OBJID id, L_OBJTYPE type, const auto& tied, void (CLogDoc::*remove)(LS_OBJID)) {
    if (!goes(id, type)) return false;
    if (tied.contains(id)) (document.*remove)(id);
    return true;
  };

  std::erase_if(page.m_paraattrmap, [&](const auto& entry) {
    if (!goes(entry.first->m_ownID, L_OT_DPARAATTR)) return false;
    document.RemoveDParaAttr(entry.first);
    return true;
  });
  std::erase_if(page.m_parastylemap, [&](const auto& entry) {
    return withdraw(entry.first, L_OT_LPARASTYLE, document.m_paraid, &CLogDoc::RemoveLParaStyle);
  });
  page.m_charstyleset.remove_if(
      [&](LS_OBJID id) { return withdraw(id, L_OT_LCHARSTYLE, document.m_charid, &CLogDoc::RemoveLCharStyle); });
  page.m_fontset.remove_if(
      [&](LS_OBJID id) { return withdraw(id, L_OT_LFONT, document.m_fontid, &CLogDoc::RemoveLFont); });

  for (const int32_t language : page.m_languages) document.RemoveLanguageUse(language);
  page.m_languages.clear();
}
