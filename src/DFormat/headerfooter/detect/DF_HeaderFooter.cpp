/*
 * Holds what a run learns about one page: the paragraphs chosen for each side, and the vertical
 * gaps between its rows. A chosen store exists only after someone asks to fill it, so null and
 * empty are different answers. The gaps are worked out at the first request for a side and kept
 * from then on, so later changes to the page's paragraphs do not show in them.
 */
#include "DFormat/headerfooter/detect/DF_HeaderFooter.h"

#include <algorithm>
#include <cstdlib>

#include "DFormat/headerfooter/detect/HFTrace.h"
#include "morvat/Formatter.h"

namespace {

// A row gets its gap only when the paragraph behind it is this near to the start of the walk.
constexpr std::size_t kLastParaWithGap = 24;

// Spreads the height that the lines leave free over the rows, and rounds it: a height of 130 with
// 3 rows of 40 leaves 10, and 10 / 3 + 0.5 = 3.8 gives 3. The row count must not be 0; the caller
// passes 2 or more.
int32_t InnerLineGap(const DFParaInfo& para) {
  const double rows = para.rowNumber;
  const double gap = (std::abs(Height(para.physicalRect)) - rows * para.lineHeight) / rows + 0.5;
  return std::max(static_cast<int32_t>(gap), 1);
}

int32_t MedianOf(std::vector<int32_t> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  // For an even count the mean is cut to a whole number: 3, 4, 7, 9 gives (4 + 7) / 2 = 5.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

const DFParaInfoMap* DF_HeaderFooter::FindHeaderFooterStore(bool isHeader) const {
  return m_chosen[isHeader] ? &*m_chosen[isHeader] : nullptr;
}

DFParaInfoMap& DF_HeaderFooter::GetHeaderFooterStore(bool isHeader) {
  return m_chosen[isHeader] ? *m_chosen[isHeader] : m_chosen[isHeader].emplace();
}

bool DF_HeaderFooter::ReleaseHeaderFooterStore(bool isHeader) {
  return std::exchange(m_chosen[isHeader], std::nullopt).has_value();
}

int32_t DF_HeaderFooter::GetGapAfter(bool isHeader, LS_OBJID paraId) {
  const std::map<LS_OBJID, int32_t>& gapAfter = ComputeGaps(isHeader).gapAfter;
  const auto found = gapAfter.find(paraId);
  return found == gapAfter.end() ? 0 : found->second;
}

const HFGapInfo& DF_HeaderFooter::ComputeGaps(bool isHeader) {
  HFGapInfo& info = m_gaps[isHeader];
  if (std::exchange(info.computed, true)) return info;

  DFParaRefs paras;
  for (const DFParaInfo& para : pageInfo->m_tempparas) paras.push_back(&para);
  if (!isHeader) std::ranges::reverse(paras);

  std::vector<int32_t> gaps;
  std::size_t rowStart = 0;
  for (std::size_t i = 1; i < paras.size(); ++i) {
    const tagRECT& row = paras[rowStart]->physicalRect;
    const tagRECT& box = paras[i]->physicalRect;
    const int32_t gap = isHeader ? box.top - row.bottom : box.bottom - row.top;
    // The paragraph stands beside the row and joins it. On the header side, with a row that ends
    // at 100, a box from 90 on joins, and one from 120 on starts a new row after a gap of 20.
    if (gap <= 0) continue;
    for (std::size_t member = rowStart; i <= kLastParaWithGap && member < i; ++member) {
      // Parts of a split paragraph share an id, and the first gap entered for it stays. The last
      // row has no gap behind it and is never entered.
      if (paras[member]->original != L_GT_UNKNOWN) info.gapAfter.try_emplace(paras[member]->id, gap);
    }
    gaps.push_back(gap);
    rowStart = i;
  }
  for (const DFParaInfo* para : paras) {
    // A paragraph counts once for each space between its lines, so one of 4 rows adds 3 gaps to
    // the median.
    if (para->rowNumber >= 2) gaps.insert(gaps.end(), para->rowNumber - 1, InnerLineGap(*para));
  }
  info.medianGap = MedianOf(std::move(gaps));
  return info;
}

void MarkAsHeaderFooter(DFParaInfo& para, bool isHeader) {
  if (!IsHeaderFooterGroupType(para.original)) para.original = isHeader ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
}
