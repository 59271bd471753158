// What header/footer detection knows of one page during a run.
#pragma once

#include <array>
#include <map>
#include <optional>

#include "DFormat/headerfooter/detect/HFList.h"
#include "Tokenizer/Token.h"
#include "morvat/Formatter.h"

// One value for the footer side and one for the header side, indexed by `isHeader`.
template <class T>
using PerHFSide = std::array<T, 2>;
inline constexpr PerHFSide<bool> kFooterThenHeader{false, true};
inline constexpr PerHFSide<bool> kHeaderThenFooter{true, false};

// The vertical gaps of a page, as met from its top or from its bottom.
struct HFGapInfo {
  int32_t medianGap = 0;
  std::map<LS_OBJID, int32_t> gapAfter;  // of the paragraphs near that edge
  bool computed = false;
};

class DF_HeaderFooter {
 public:
  // A page marked for header and footer work takes part, and so does one that is `compared` all the same.
  DF_HeaderFooter(LS_OBJID id, uint32_t index, CPageInfo& page, bool compared = false)
      : pageId(id),
        pageIndex(index),
        forceToFormat(page.m_force_to_format),
        pageInfo(&page),
        m_takesPart(compared || (forceToFormat & DFM_HeaderFooter) != 0) {}

  // Others are only compared with such a page.
  bool TakesPart() const { return m_takesPart; }
  // What traces call the page.
  int TraceNumber() const { return pageId.pageId; }

  DFParaInfoMap& GetCandidateStore(bool isHeader) const { return ::GetCandidateStore(*pageInfo, isHeader); }
  // The paragraphs chosen as its header or footer; null when there is no such store.
  const DFParaInfoMap* FindHeaderFooterStore(bool isHeader) const;
  // Makes the store when there is none.
  DFParaInfoMap& GetHeaderFooterStore(bool isHeader);
  // False when there was none.
  bool ReleaseHeaderFooterStore(bool isHeader);

  int32_t GetMedianGap(bool isHeader) { return ComputeGaps(isHeader).medianGap; }
  // 0 when the paragraph has none.
  int32_t GetGapAfter(bool isHeader, LS_OBJID paraId);

  LS_OBJID pageId;
  uint32_t pageIndex;  // among the ids that the run was given
  HFNumberSet possibleNumbers;
  std::optional<HFNumberSet> validNumbers;  // those that another page confirms
  uint32_t forceToFormat;
  TokenList tokens;  // the URLs and dates in its candidates
  CPageInfo* pageInfo;
  bool preprocessed = false;

 private:
  const HFGapInfo& ComputeGaps(bool isHeader);

  bool m_takesPart;
  PerHFSide<HFGapInfo> m_gaps;
  PerHFSide<std::optional<DFParaInfoMap>> m_chosen;
};

// Gives the paragraph the group type of a document header or footer, unless it is header or footer text already.
void MarkAsHeaderFooter(DFParaInfo& para, bool isHeader);
