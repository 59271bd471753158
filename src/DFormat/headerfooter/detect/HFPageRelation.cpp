#include "DFormat/headerfooter/detect/HFPageRelation.h"

#include "DFormat/headerfooter/detect/HFSimEngine.h"
#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

HFParaListExt CandidatesOf(const DF_HeaderFooter& page, bool isHeader, const HFSimEngine& sim) {
  HFParaListExt list;
  list.m_sim = &sim;
  list.m_items = BuildItemList(page.GetCandidateStore(isHeader), sim.m_numberedTexts);
  // Where paragraphs stand side by side the reading order that sorts the list is no order of them all, and what it
  // gives follows the order that it starts from. A page read again holds its header and footer in the order of its
  // groups, while one that kept what the search filed holds them from the page's edge inwards: within a section, where
  // some pages are read again and others are not, the same running footer would be found on none of them. So the list
  // starts from the order that a first run gives, whatever the page's history.
  OrderFromTheEdge(list.m_items, isHeader, sim.m_splitParas);
  SortItems(list.m_items, isHeader);
  CutAtBadNumber(list.m_items, sim.m_badParas);
  return list;
}

}  // namespace

HFPageRelation::HFPageRelation(DF_HeaderFooter& page1, DF_HeaderFooter& page2, int32_t phase, bool isHeader,
                               const HFSimEngine& sim)
    : m_sim(sim),
      m_page1(page1),
      m_page2(page2),
      m_phase(phase),
      m_isHeader(isHeader),
      m_listExt1(CandidatesOf(page1, isHeader, sim)),
      m_listExt2(CandidatesOf(page2, isHeader, sim)) {}

std::string HFPageRelation::PagesToString() const {
  return StrFormat("[%d, %d]", m_page1.TraceNumber(), m_page2.TraceNumber());
}

void LogPageRelation(const HFPageRelation& relation, int level, const std::string& prefix) {
  if (!kHFTrace.IsOn(level)) return;
  kHFTrace.Line(level, "%s#%sPAGE REL%s{PH=%d}: (len1=%lu, len2=%lu)", SideLabel(relation.m_isHeader), prefix,
                relation.PagesToString(), relation.m_phase, relation.m_listExt1.m_items.size(),
                relation.m_listExt2.m_items.size());
  LogItemList(relation.m_listExt1.m_items, level, prefix + " 1:");
  LogItemList(relation.m_listExt2.m_items, level, prefix + " 2:");
}

void LogRelationStats(const HFPageRelation& relation, int level) {
  kHFTrace.Line(level, "%s#REL STATS: (len1=%lu, len2=%lu) err=%d, MATCH=%d", SideLabel(relation.m_isHeader),
                relation.m_listExt1.m_items.size(), relation.m_listExt2.m_items.size(), relation.m_stringErrCnt,
                relation.m_stringMatchCnt);
  LogItemList(relation.m_listExt1.m_items, level, " #1:");
  LogItemList(relation.m_listExt2.m_items, level, " #2:");
}
