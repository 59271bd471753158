/*
 * Caps the expansion of the multi-columns, then turns expansion into size. The frame first takes
 * its own box plus expansion, cut to the page, and ExpandFrameTree handles the content.
 * CoverContent has to run last, since it measures the boxes that the content ended up with.
 */
#include "ReadOrder/grow/IncCharExpandInFrame.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/grow/CharExpand.h"
#include "ReadOrder/grow/ExpandFrameTree.h"

namespace {

bool HasSeveralColumns(const Ref<NupaLMultiColumn>& multiColumn) { return multiColumn->m_columns.size() > 1; }

// Where there are real columns, they alone decide.
tagRECT CommonExtent(const MultiColumnList& multiColumns) {
  const bool hasColumns = std::any_of(multiColumns.begin(), multiColumns.end(), HasSeveralColumns);
  tagRECT extent = kEmptyUnion;
  for (const Ref<NupaLMultiColumn>& multiColumn : multiColumns) {
    // If no multi-column has several columns, both sides are false for each of them, so all count.
    if (HasSeveralColumns(multiColumn) == hasColumns) extent = Union(extent, BoxPlusExpansion(*multiColumn));
  }
  return extent;
}

void LimitExpansion(const MultiColumnList& multiColumns) {
  const tagRECT extent = CommonExtent(multiColumns);
  for (auto position = multiColumns.begin(); position != multiColumns.end(); ++position) {
    NupaLMultiColumn& band = **position;
    // Expansion to the left and upwards is negative, so the larger value is the smaller growth.
    // With the box at 1000, the extent at 800 and an expansion of -300, the result is -200.
    band.m_expand2left = std::max(band.m_expand2left, extent.left - band.Box().left);
    band.m_expand2right = std::min(band.m_expand2right, extent.right - band.Box().right);
    // The list is taken to run from top to bottom. The first multi-column has no limit above and
    // the last none below.
    if (position != multiColumns.begin()) {
      const tagRECT above = UnionOfLayoutBoxes((*std::prev(position))->m_list);
      band.m_expand2up = std::max(band.m_expand2up, above.bottom - band.Box().top);
    }
    if (const auto next = std::next(position); next != multiColumns.end()) {
      const tagRECT below = UnionOfLayoutBoxes((*next)->m_list);
      band.m_expand2down = std::min(band.m_expand2down, below.top - band.Box().bottom);
    }
  }
}

void CoverContent(NupaLFramed& frame) {
  NupaShape& shape = frame.m_shape;
  shape.AddRect(UnionOfLayoutBoxes(frame.m_frames));
  shape.AddRect(UnionOfLayoutBoxes(ToNodeList(frame.m_multiColumns)));
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    shape.AddRect(UnionOfLayoutBoxes(multiColumn->m_frames));
  }
  // Only the bounding box is kept, so the frame ends as one plain rectangle however many were
  // added.
  shape = NupaShape(shape.boundingRect);
}

}  // namespace

void IncCharExpandInFrame(NupaLFramed& frame, _LS_SIZE pageSize, ShapeSides sides) {
  if (frame.HasFlag(LFT_FormZone)) return;
  LimitExpansion(frame.m_multiColumns);
  frame.m_shape = NupaShape(Intersection(BoxPlusExpansion(frame), PageRect(pageSize)));
  ExpandFrameTree(frame, {}, sides);
  CoverContent(frame);
}
