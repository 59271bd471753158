/*
 * Detaches pages from their document header or footer and deletes the article once no page shows
 * it. RemoveDocHeader and RemoveDocFooter look up the page's article, detach the page and leave
 * the decision to DeleteUnlessShown. The removal itself is done by RemoveDocHeaderFooter, which
 * first gathers the content of the article and of the articles nested in it, then deletes that
 * content, then the article or just its children, and last the areas.
 */
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"

#include <queue>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedChildren.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/RemovePara.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/ParPicTables.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::RemoveDocHeaderFooter";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);

// Breadth first over the nested articles.
ObjIdPairList CollectContent(LS_OBJID rootArticle) {
  ObjIdPairList content;
  std::queue<LS_OBJID> articles;
  // The article is popped only after the body has run, so front() names the same one throughout,
  // while nested articles queue up behind it.
  for (articles.push(rootArticle); !articles.empty(); articles.pop()) {
    CheckedOpen opened(kReporter, articles.front(), L_LARTOpenLArticle, L_LARTCloseLArticle,
                       "L_LARTOpenLArticle( articleId )", CheckedOpen::kLeaveOpen);
    for (const auto& [type, id] :
         CheckedChildren(kReporter, articles.front(), L_LARTInitLGrouplikeIterator,
                         "L_LARTInitLGrouplikeIterator(articleId,NULL,L_FALSE)", L_LARTNextLGrouplikeId,
                         "L_LARTNextLGrouplikeId(articleId,&grouplikeId,&objType,NULL)")) {
      if (type == L_OT_LGROUP) GetParPicTablesFromGroup(id, content);
      if (type == L_OT_LARTICLE) articles.push(id);
    }
    opened.Close("L_LARTCloseLArticle( articleId )");
  }
  return content;
}

// Pictures and tables are no paragraphs: removed as paragraphs, they would fail the removal and stay behind.
void RemoveContent(CDocFormatter& formatter, LS_OBJID objId, LS_OBJID physPageId) {
  switch (L_GetObjType(objId)) {
    case L_OT_LPICTURE:
      return kReporter.Check(L_LPIDeleteLPicture(objId), "L_LPIDeleteLPicture( objId )");
    case L_OT_LTABLE:
      // The cells are emptied before the table goes. The call to itself lets a table or picture
      // inside a cell take its own branch.
      for (const TypedObjId& cell : StoreChildren(objId, L_LTInitLCellIterator, L_LTNextLCell)) {
        for (const TypedObjId& child : StoreChildren(cell.id, L_LCInitLParalikeIterator, L_LCNextLParalikeId)) {
          RemoveContent(formatter, child.id, physPageId);
        }
      }
      return kReporter.Check(L_LTDeleteLTable(objId), "L_LTDeleteLTable( objId )");
    default:
      return RemovePara(formatter, objId, physPageId);
  }
}

// Serves EmptiedArticle::Keep: the article stays and can be filled again. Only direct children are
// deleted here, as RemoveDocHeaderFooter has already removed the content collected from the nested
// articles.
void DeleteChildren(LS_OBJID articleId) {
  for (const auto& [type, id] :
       CheckedChildren(kReporter, articleId, L_LARTInitLGrouplikeIterator,
                       "L_LARTInitLGrouplikeIterator(docHeaderFooterArticle,NULL,L_FALSE)", L_LARTNextLGrouplikeId,
                       "L_LARTNextLGrouplikeId(docHeaderFooterArticle,&grouplikeId,&objType,NULL)")) {
    if (type == L_OT_LGROUP) kReporter.Check(L_LGDeleteLGroup(id), "L_LGDeleteLGroup(grouplikeId)");
    if (type == L_OT_LARTICLE) kReporter.Check(L_LARTDeleteLArticle(id), "L_LARTDeleteLArticle(grouplikeId)");
  }
}

// The caller must have detached its page first, or the lookup still finds the article in use. True
// means that the article was deleted; its id then also leaves m_hdrFootersToAdjust, so that no
// later adjustment is asked for an article that is gone.
bool DeleteUnlessShown(CDocFormatter& formatter, LS_OBJID articleId, LS_OBJID physPageId) {
  if (formatter.m_logDoc->GetDHdrFooterByArticle(articleId)) return false;
  RemoveDocHeaderFooter(formatter, articleId, physPageId, EmptiedArticle::Delete);
  formatter.m_hdrFootersToAdjust.erase(articleId);
  return true;
}

}  // namespace

bool RemoveDocHeader(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID physPageId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::RemoveDocHeader");
  // The id is read before the page is detached, because it is needed afterwards to decide about
  // the article.
  const LS_OBJID header = formatter.m_logDoc->GetPageDocHeaderId(pageId);
  if (!header) return true;
  formatter.m_logDoc->RemoveDocHeaderPage(header, pageId);
  return DeleteUnlessShown(formatter, header, physPageId);
}

bool RemoveDocFooter(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID physPageId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::RemoveDocFooter");
  const LS_OBJID footer = formatter.m_logDoc->GetPageDocFooterId(pageId);
  if (!footer) return true;
  formatter.m_logDoc->RemoveDocFooterPage(footer, pageId);
  return DeleteUnlessShown(formatter, footer, physPageId);
}

void RemoveDocHeaderFooter(CDocFormatter& formatter, LS_OBJID articleId, LS_OBJID physPageId, EmptiedArticle emptied) {
  const DFTrace trace(kDFFormatterSource, kOperation);
  // An id of another type ends the call with nothing deleted.
  if (L_GetObjType(articleId) != L_OT_LARTICLE) return;

  std::set<LS_OBJID> areas;
  for (const auto& [objId, groupId] : CollectContent(articleId)) {
    // The area is looked up while the object still exists, since its ancestors cannot be followed
    // once it is deleted. The set keeps one id for each area: three paragraphs in one area lead to
    // one deletion.
    areas.insert(FindAncestorOfType(objId, L_OT_LAREA));
    RemoveContent(formatter, objId, physPageId);
  }
  if (emptied == EmptiedArticle::Delete) {
    trace.Check(L_LARTDeleteLArticle(articleId), "L_LARTDeleteLArticle(docHeaderFooterArticle)");
  } else {
    DeleteChildren(articleId);
  }
  for (const LS_OBJID areaId : areas) trace.Check(L_LADeleteLArea(areaId), "L_LADeleteLArea( *ait)");
}
