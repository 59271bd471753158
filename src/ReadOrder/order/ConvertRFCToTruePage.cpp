/*
 * Judges from a count of the page's direct children whether its text can still flow through
 * sections, and if not, breaks the multi-columns up into objects that stand alone. The sort by top
 * has to come first, because the check for a frame beside other content compares neighbours in the
 * list. On a varied page the collected objects are then set to flow-through and the links between
 * paragraphs are cut.
 */
#include "ReadOrder/order/ConvertRFCToTruePage.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/shared/AreaLikeTypes.h"

namespace {

constexpr int32_t kMany = 3;
constexpr double kNarrowFrameShare = 0.9;  // of the width between the margins
constexpr int32_t kUnsetRangeStart = -1;

// Of the page's direct children.
struct PageCensus {
  int32_t multiColumns = 0;
  int32_t frames = 0;
  int32_t frameChildren = 0;
  int32_t areas = 0;
  int32_t areaLetters = 0;
};

PageCensus TakeCensus(const NupaLogPage& page) {
  PageCensus census;
  for (const NupaNodePtr& child : page.m_list) {
    if (child.Is(NodeType::MultiColumn)) {
      ++census.multiColumns;
    } else if (child.Is(NodeType::Frame)) {
      ++census.frames;
      census.frameChildren += static_cast<int32_t>(child->m_list.size());
    } else if (child.Is(NodeType::Area)) {
      ++census.areas;
      // An area whose range is unset is counted, but adds no letters.
      if (child->m_Range.low != kUnsetRangeStart) census.areaLetters += child->m_Range.high - child->m_Range.low;
    }
  }
  return census;
}

// The children are sorted by their tops.
bool HasNarrowFrameBesideContent(const NupaLogPage& page) {
  const double widthLimit = kNarrowFrameShare * (Width(page.Box()) - page.m_Margin.left - page.m_Margin.right);
  const auto isSuchPair = [widthLimit](const NupaNodePtr& upper, const NupaNodePtr& lower) {
    // When both are frames, the upper one is measured. With 9360 between the margins it must be
    // narrower than 8424.
    const NupaNodePtr& frame = upper.Is(NodeType::Frame) ? upper : lower;
    return lower->Box().top < upper->Box().bottom && frame.Is(NodeType::Frame) && Width(frame->Box()) < widthLimit;
  };
  return std::ranges::adjacent_find(page.m_list, isSuchPair) != page.m_list.end();
}

bool IsVaried(const NupaLogPage& page) {
  const PageCensus census = TakeCensus(page);
  // Without letters in areas or content in frames the page is not varied, however many
  // multi-columns it has.
  if (census.areaLetters + census.frameChildren == 0) return false;
  if (census.multiColumns >= kMany || census.areas >= kMany) return true;
  // Two multi-columns and one area reach 3, but then it also takes 3 frames, or a narrow one that
  // shares height with its neighbour.
  return census.frameChildren > 0 && census.multiColumns + census.areas >= kMany &&
         (census.frames >= kMany || HasNarrowFrameBesideContent(page));
}

}  // namespace

void ConvertRFCToTruePage(NupaLogPage& page) {
  SortNodesByKey(page.m_list, NodeKey::Top);
  if (!IsVaried(page)) return;

  for (const Ref<NupaLMultiColumn>& multiColumn : NodesOf<NupaLMultiColumn>(page.m_list)) {
    const NodePosition place = FindNodeInParent(*multiColumn);
    // Inserted one after another ahead of the multi-column, the objects keep their order.
    for (const NupaNodePtr& node : CollectContent(*multiColumn, kAreaLikeTypes))
      InsertChildNodeBefore(page, place, node);
    DiscardNode(multiColumn);
  }
  for (const NupaNodePtr& object : CollectContent(page, kAreaLikeTypes)) object->m_anchorType = L_FLOW_THROUGH;
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(page)) {
    para->LinkedPara = false;
    para->m_para2Link.reset();
  }
}
