// The state of one run of header/footer detection: a record of each page, and which pages were found to be alike.
#pragma once

#include <deque>
#include <span>
#include <string_view>

#include "DFormat/headerfooter/detect/DF_HeaderFooter.h"

struct DFProgress;

// A page is compared with the page after next, which finds what odd or even pages have in common, and with the next.
inline constexpr std::array<std::size_t, 2> kHFPhases{2, 1};
// A run of pages compared with the page after next makes a header or footer from this many pages on.
inline constexpr std::size_t kHFMinAlternatingPages = 3;

// Two pages, the earlier one first; or one page twice.
struct HFPagePair {
  HFPagePair(DF_HeaderFooter& a, DF_HeaderFooter& b) : first(&a), second(&b) {
    if (b.pageIndex < a.pageIndex) std::swap(first, second);
  }

  bool operator<(const HFPagePair& other) const {
    return std::tie(first->pageIndex, second->pageIndex) < std::tie(other.first->pageIndex, other.second->pageIndex);
  }

  DF_HeaderFooter* first;
  DF_HeaderFooter* second;
};

// Whether the two pages carry the same header, or the same footer.
using HFRelationMap = std::map<HFPagePair, bool>;
// The texts of paragraphs as they were before their page numbers were masked. The parts of a split paragraph share
// its id, so the key is the pair of ids: by the id alone every part would get the first part's text back.
using HFNumberedTexts = std::map<ObjIdPair, std::u16string>;
using HFSplitParas = std::map<LS_OBJID, DFParaInfo>;

class CHeaderFooterConsolidation {
 public:
  // An id that the page map does not know gets no record. The pages `alsoCompared` take part as if they were marked.
  CHeaderFooterConsolidation(std::span<const LS_OBJID> pageIds, PageInfoMap& pageMap, DFProgress* progress,
                             const std::set<LS_OBJID>& alsoCompared = {});
  CHeaderFooterConsolidation(const CHeaderFooterConsolidation&) = delete;
  // Leaves no candidate masked, however the run has ended.
  ~CHeaderFooterConsolidation();

  DF_HeaderFooter* FindRecord(LS_OBJID pageId) const;
  // Gives the paragraph its unmasked text back; false when it was never masked.
  bool Unmask(DFParaInfo& para) const;
  // Reports a step of progress, and says whether the page is to be compared with its neighbours.
  bool BeginComparing(const DF_HeaderFooter& record) const;

  std::deque<DF_HeaderFooter> m_records;  // in document order
  PerHFSide<HFRelationMap> m_relations;
  HFNumberedTexts m_numberedTexts;
  HFSplitParas m_splitParas;  // the candidates that were cut into their lines, as they were
  int32_t m_iteration = 0;
  bool m_alreadyChecked = false;  // the last answer of `PSimilar` was a remembered one

 private:
  void AddRecord(DF_HeaderFooter record);

  DFProgress* m_progress;
  std::map<LS_OBJID, DF_HeaderFooter*> m_pageIndex;
};

// A pair that is known keeps its value.
void AddRelation(HFRelationMap& relations, const HFPagePair& pair, bool value);
void EraseFalseRelations(HFRelationMap& relations);

// The chosen paragraphs and the candidates of every page.
void DumpHeaderFooterPerPage(std::string_view title, const std::deque<DF_HeaderFooter>& records);
void LogValidNumbers(std::string_view title, const DF_HeaderFooter& record, bool closeLine);
