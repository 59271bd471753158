/*
 * Tests whether a multi-column's columns are too narrow for their gaps and, if so, tries the ways
 * of giving them up in turn. Conversion to one column comes first, but only when there are no
 * framed objects. After that, the overlap with the parent's objects decides between dissolving and
 * wrapping.
 */
#include "ReadOrder/multicolumn/AnalyseNarrowColumns.h"

#include <optional>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/columns/TryConvert2OneColumn.h"
#include "ReadOrder/multicolumn/BandList.h"
#include "ReadOrder/multicolumn/MultiFrame.h"

namespace {

constexpr int32_t kRealColumnHeight = 5000;  // twips
constexpr int32_t kEvenSpread = 300;         // twips between the widths of columns

// Expects the columns from left to right. The widest must be under twice the smallest gap, and
// either the gap reaches the smallest width or the widths differ clearly. With a gap of 580,
// widths of 600 and 1100 count as narrow, but 1000 and 1100 do not.
bool HasNarrowColumns(const NupaLMultiColumn& multiColumn) {
  std::optional<int32_t> smallestGap;
  int32_t right = 0;
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    // One tall column is enough to keep them all.
    if (Height(column->Box()) >= kRealColumnHeight) return false;
    if (right != 0) smallestGap = std::min(smallestGap.value_or(kMaxCoordinate), column->Box().left - right);
    right = column->Box().right;
  }
  const NupaLMultiColumn::Range widths = multiColumn.GetColumnWidthRange();
  if (!smallestGap || widths.largest >= 2 * *smallestGap) return false;
  return *smallestGap >= widths.smallest || widths.largest - widths.smallest >= kEvenSpread;
}

void ReleaseInto(NupaLFramed& frame, const Ref<NupaLMultiColumn>& multiColumn) {
  for (const NupaNodePtr& child : NodesOf(multiColumn->m_list)) {
    if (child.Is(NodeType::Column)) {
      frame.AddFrames(child->m_list);
    } else {
      frame.AddFrame(child);
    }
  }
  // Comes last, when the content has moved to the frame and only the emptied columns are left.
  DiscardNode(multiColumn);
}

}  // namespace

void AnalyseNarrowColumns(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn) {
  if (multiColumn->m_columns.size() < 2) return;
  SortNodesByKey(multiColumn->m_columns, NodeKey::Left);
  if (!HasNarrowColumns(*multiColumn)) return;
  if (multiColumn->m_frames.empty() && TryConvert2OneColumn(rod, multiColumn, kAnyLineCount)) return;

  const NupaShape room = ShapeFromNodeList(multiColumn->m_list);
  const Ref<NupaLFramed> parent = multiColumn->m_Parent.As<NupaLFramed>();
  if (parent && AnyNodeOverlaps(parent->m_frames, room)) {
    ReleaseInto(*parent, multiColumn);
  } else {
    WrapContentInMultiFrame(*multiColumn, room.boundingRect);
  }
}
