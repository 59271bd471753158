// When a page has different valid numbers, the one that most pages have in the same place is its page number. The
// paragraphs with the others are remembered, and the next iteration ends its headers and footers before them.
#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

// How many other numbers of its side stand in the same place in the whole list; -1 when not even the number does.
int32_t SupportCount(const HFList& list, const HFPageNumber& number);
bool IsSingleNumberSet(const HFNumberSet& numbers);
// The paragraph that holds the number; null when there is none.
const DFParaInfo* NumberToPara(const DFParaInfoMap& store, const HFPageNumber& number);

class CHF_BadNumbers {
 public:
  // True when a page has conflicting numbers.
  bool DetectBadNumbers(const CHeaderFooterConsolidation& consolidation, const HFList& list);
  // Whether a masked number in this paragraph is not to be trusted.
  bool Rejects(const DFParaInfo& para) const { return m_ambiguous || m_paras.Contains(para.Key()); }

 private:
  enum class Conflict { None, Settled, OnPage, InDocument };

  Conflict JudgePage(const CHeaderFooterConsolidation& consolidation, const HFList& list, const HFPageEntry& page);
  void InsertFakeNum(DF_HeaderFooter& record, const HFPageNumber& number);

  DFParaInfoMap m_paras;
  bool m_ambiguous = false;  // no number of the document can be trusted
};
