#include "DFormat/reader/PageWithdrawal.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "dorvu/Object.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"

void MarkRelativePages(CDocFormatter& formatter, LS_OBJID pageId) {
  IndexedObjIdList relatives;
  formatter.FindRelativePages(pageId, relatives, formatter.m_formatFlags);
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

void WithdrawUses(CLogDoc& document, CPageInfo& page, Withdrawal which) {
  const auto goes = [which](LS_OBJID id, L_OBJTYPE type) {
    return which == Withdrawal::AllObjects || L_GetObjType(id) != type;
  };
  const auto withdraw = [&](LS_OBJID id, L_OBJTYPE type, void (CLogDoc::*remove)(LS_OBJID)) {
    if (!goes(id, type)) return false;
    (document.*remove)(id);
    return true;
  };

  std::erase_if(page.m_paraattrmap, [&](const auto& entry) {
    if (!goes(entry.first->m_ownID, L_OT_DPARAATTR)) return false;
    document.RemoveDParaAttr(entry.first);
    return true;
  });
  std::erase_if(page.m_parastylemap,
                [&](const auto& entry) { return withdraw(entry.first, L_OT_LPARASTYLE, &CLogDoc::RemoveLParaStyle); });
  page.m_charstyleset.remove_if([&](LS_OBJID id) { return withdraw(id, L_OT_LCHARSTYLE, &CLogDoc::RemoveLCharStyle); });
  page.m_fontset.remove_if([&](LS_OBJID id) { return withdraw(id, L_OT_LFONT, &CLogDoc::RemoveLFont); });

  for (const int32_t language : page.m_languages) document.RemoveLanguageUse(language);
  page.m_languages.clear();
}
