#include "DFormat/structure/CreateGroupArticle.h"

#include "DFormat/structure/Ancestors.h"
#include "Util/DFTrace.h"
#include "dorvu/Store.h"

namespace {

// The article's new group and the area group that lists the stretch of paragraphs in one area. Each is made when the
// first paragraph that needs it is met, so that a paragraph that fails leaves what came before it in the store.
class GroupArticle {
 public:
  GroupArticle(const DFTrace& trace, LS_OBJID logPageId, LS_OBJID articleId, _LE_GROUPTYPE groupType)
      : m_trace(trace), m_logPageId(logPageId), m_article(articleId), m_groupType(groupType) {}

  void Add(LS_OBJID paraId) {
    const LS_OBJID area = FindAncestorOfType(paraId, L_OT_LAREA);
    if (!m_areaGroup || area != m_area) StartAreaGroup(area);
    m_trace.Check(L_LGAddLParaId(m_areaGroup, paraId), "L_LGAddLParaId( lastGroupId , it->id )");
  }

  LS_OBJID Close() {
    if (m_areaGroup) m_trace.Check(L_LGCloseLGroup(m_areaGroup), "L_LGCloseLGroup( lastGroupId )");
    if (m_article) {
      m_trace.Check(L_LGCloseLGroup(m_group), "L_LGCloseLGroup( lastArticleGroupId )");
      m_trace.Check(L_LARTCloseLArticle(m_article), "L_LARTCloseLArticle( ArticleId )");
    }
    return m_article;
  }

 private:
  // The objects made here are left open by their add calls, and stay so until the end.
  void StartAreaGroup(LS_OBJID area) {
    if (!m_article) {
      m_article = m_trace.CheckId(L_LPGAddLArticle(m_logPageId), "ArticleId = L_LPGAddLArticle( logPageId )");
    }
    if (!m_group) {
      m_group = m_trace.CheckId(L_LARTAddLGroup(m_article), "lastArticleGroupId = L_LARTAddLGroup( ArticleId )");
      m_trace.Check(L_LGSetType(m_group, m_groupType), "L_LGSetType( lastArticleGroupId , groupType)");
    }
    if (m_areaGroup) m_trace.Check(L_LGCloseLGroup(m_areaGroup), "L_LGCloseLGroup( lastGroupId )");
    m_areaGroup = m_trace.CheckId(L_LGAddLGroup(m_group), "lastGroupId = L_LGAddLGroup( lastArticleGroupId )");
    m_trace.Check(L_LGSetType(m_areaGroup, L_GT_AREA), "L_LGSetType( lastGroupId , L_GT_AREA)");
    m_area = area;
  }

  const DFTrace& m_trace;
  const LS_OBJID m_logPageId;
  LS_OBJID m_article;
  const _LE_GROUPTYPE m_groupType;
  LS_OBJID m_group;
  LS_OBJID m_areaGroup;
  LS_OBJID m_area;
};

}  // namespace

LS_OBJID CreateGroupArticle(const DFParaInfoMap& paras, LS_OBJID logPageId, LS_OBJID articleId,
                            _LE_GROUPTYPE groupType) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::CreateGroupArticle");
  if (paras.empty()) return L_NULL_ID;
  GroupArticle article(trace, logPageId, articleId, groupType);
  for (const DFParaInfo& para : paras) article.Add(para.id);
  return article.Close();
}
