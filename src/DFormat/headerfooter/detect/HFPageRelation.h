// The comparison of the header candidates, or the footer candidates, of two pages.
#pragma once

#include "DFormat/headerfooter/detect/HFParaListExt.h"

struct HFPageRelation {
  // Lists all candidates of both pages, up to a bad page number.
  HFPageRelation(DF_HeaderFooter& page1, DF_HeaderFooter& page2, int32_t phase, bool isHeader, const HFSimEngine& sim);

  // "[3, 4]"
  std::string PagesToString() const;

  const HFSimEngine& m_sim;
  DF_HeaderFooter& m_page1;
  DF_HeaderFooter& m_page2;
  const int32_t m_phase;  // how many pages apart they are
  const bool m_isHeader;

  // The result of the last evaluation; the counts are those of the last match that succeeded.
  HFParaListExt m_listExt1;
  HFParaListExt m_listExt2;
  int32_t m_stringErrCnt = 0;
  int32_t m_stringMatchCnt = 0;
  int32_t m_numberCnt = 0;
  bool m_valid = false;

  // Found anew in each iteration.
  int32_t m_score = 0;
  int32_t m_groupLen = 0;                  // in pages
  const HFPageRelation* m_repr = nullptr;  // the typical relation of its chain
  bool m_visited = false;
};

// Cuts both lists to the paragraphs that agree in text and place, and gives the verdict. `level` is that of its traces.
void EvaluateRelation(HFPageRelation& relation, int level);

void LogPageRelation(const HFPageRelation& relation, int level, const std::string& prefix);
void LogRelationStats(const HFPageRelation& relation, int level);
