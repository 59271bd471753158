#include "DFormat/structure/CreateGroupArticle.h"

#include "DFormat/core/CheckedOpen.h"
#include "DFormat/structure/Ancestors.h"
#include "dorvu/Store.h"

namespace {

using Stretch = std::vector<LS_OBJID>;

std::vector<Stretch> StretchesByArea(const DFParaInfoMap& paras) {
  std::vector<Stretch> stretches;
  LS_OBJID previousArea;
  for (const DFParaInfo& para : paras) {
    const LS_OBJID area = FindAncestorOfType(para.id, L_OT_LAREA);
    if (std::exchange(previousArea, area) != area) stretches.emplace_back();
    stretches.back().push_back(para.id);
  }
  return stretches;
}

void AddAreaGroup(const DFTrace& trace, LS_OBJID articleGroup, const Stretch& stretch) {
  const LS_OBJID group =
      trace.CheckId(L_LGAddLGroup(articleGroup), "lastGroupId = L_LGAddLGroup( lastArticleGroupId )");
  CheckedOpen opened(trace, group, L_LGCloseLGroup, CheckedOpen::kLeaveOpen);
  trace.Check(L_LGSetType(group, L_GT_AREA), "L_LGSetType( lastGroupId , L_GT_AREA)");
  for (const LS_OBJID para : stretch)
    trace.Check(L_LGAddLParaId(group, para), "L_LGAddLParaId( lastGroupId , it->id )");
  opened.Close("L_LGCloseLGroup( lastGroupId )");
}

}  // namespace

LS_OBJID CreateGroupArticle(const DFParaInfoMap& paras, LS_OBJID logPageId, LS_OBJID articleId,
                            _LE_GROUPTYPE groupType) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::CreateGroupArticle");
  const std::vector<Stretch> stretches = StretchesByArea(paras);
  if (stretches.empty()) return L_NULL_ID;

  // A given article is opened as well: the close at the end would otherwise end an opening of the caller's.
  if (articleId) {
    trace.Check(L_LARTOpenLArticle(articleId), "L_LARTOpenLArticle( ArticleId )");
  } else {
    articleId = trace.CheckId(L_LPGAddLArticle(logPageId), "ArticleId = L_LPGAddLArticle( logPageId )");
  }
  CheckedOpen openedArticle(trace, articleId, L_LARTCloseLArticle, CheckedOpen::kLeaveOpen);
  const LS_OBJID group = trace.CheckId(L_LARTAddLGroup(articleId), "lastArticleGroupId = L_LARTAddLGroup( ArticleId )");
  CheckedOpen openedGroup(trace, group, L_LGCloseLGroup, CheckedOpen::kLeaveOpen);
  trace.Check(L_LGSetType(group, groupType), "L_LGSetType( lastArticleGroupId , groupType)");
  for (const Stretch& stretch : stretches) AddAreaGroup(trace, group, stretch);
  openedGroup.Close("L_LGCloseLGroup( lastArticleGroupId )");
  openedArticle.Close("L_LARTCloseLArticle( ArticleId )");
  return articleId;
}
