/*
 * Derives the margins of the logical page from the box around the main frame's multi-columns that
 * hold text. Headers and footers, where there are any, pull the top and the bottom margin in
 * towards themselves, so the detector's two lists must be filled before the call.
 */
#include "ReadOrder/detector/CalcMargin.h"

#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/UnionShapeOfNodes.h"

namespace {

// In twips.
constexpr int32_t kDefaultMargin = 1440;
constexpr int32_t kHeaderDistance = 200;

NodeList TextMultiColumns(const NupaLFramed& mainFrame) {
  NodeList found;
  for (const Ref<NupaLMultiColumn>& multiColumn : mainFrame.m_multiColumns) {
    if (!multiColumn->m_columns.empty() && !multiColumn->HasNoTextArea()) found.push_back(multiColumn);
  }
  return found;
}

}  // namespace

void CalcMargin(CROD& rod, const NupaLFramed& mainFrame) {
  const _LS_SIZE page = rod.m_logPage->m_PageSize;
  _LS_MARGIN& margin = rod.m_logPage->m_Margin;
  const tagRECT text = UnionOfBoxes(TextMultiColumns(mainFrame));

  if (IsVoidRect(text)) {
    // Without text, a page 12240 wide gets 1440 on each side. One of 2400 is not wider than 2880
    // and gets a third, 800.
    margin.left = margin.right = page.width > 2 * kDefaultMargin ? kDefaultMargin : page.width / 3;
  } else {
    margin.left = text.left;
    margin.right = page.width - text.right;
  }

  const NodeList& headers = rod.m_headerNodes;
  // With text from 1500 and headers ending at 900, the margin is 1100. The top of the text is the
  // upper limit.
  margin.top = std::min(text.top, headers.empty() ? kDefaultMargin : UnionOfBoxes(headers).bottom + kHeaderDistance);

  const int32_t belowText = page.height - text.bottom;
  if (!rod.m_footerNodes.empty()) {
    // On a page 15840 high, with text ending at 14000 and footers from 14500, 1840 is free below
    // the text and the footers ask for 1540, so the margin is 1540.
    margin.bottom = std::min(belowText, page.height - UnionOfBoxes(rod.m_footerNodes).top + kHeaderDistance);
  } else if (margin.top == 0 && margin.bottom == 0 && margin.left == 0 && margin.right == 0) {
    margin.bottom = std::min(belowText, kDefaultMargin);
  }
}
