/*
 * Answers two layout questions by comparing boxes: whether a grown column would hit a third one,
 * and whether floating members lie stacked.
 */
#include "ReadOrder/shared/ContainerQueries.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"

namespace {

bool SortAndTestStacked(NodeList& nodes) {
  SortNodesByKey(nodes, NodeKey::Top);
  NupaNodePtr previous;
  for (const NupaNodePtr& node : nodes) {
    if (IsPictureArea(node) || node.Is(NodeType::Frame) || node.Is(NodeType::RuleLine)) continue;
    // Comparing neighbours is enough, as the nodes are sorted by top and each has ended before the
    // next begins. Boxes that touch, such as a bottom and a top at 500, do not count as apart.
    if (previous && previous->Box().bottom >= node->Box().top) return false;
    previous = node;
  }
  return true;
}

}  // namespace

bool OverlapsOtherColumn(const NupaLMultiColumn& multiColumn, const NupaNode& column, const NupaNodePtr& other,
                         const NupaShape& addition) {
  NupaShape grown = column.m_shape;
  grown.AddRect(addition.boundingRect);
  const tagRECT& box = grown.boundingRect;
  return std::ranges::any_of(multiColumn.m_columns, [&](const Ref<NupaLColumn>& third) {
    // An overlap in height of a single twip is tolerated.
    return third != &column && third != other && OverlapsHorizontally(third->Box(), box) &&
           VerticalOverlap(third->Box(), box) > 1;
  });
}

bool IsFrameListStacked(NupaLFramed& frame) { return SortAndTestStacked(frame.m_frames); }

bool IsMultiColumnFrameListStacked(NupaLMultiColumn& multiColumn) { return SortAndTestStacked(multiColumn.m_frames); }
