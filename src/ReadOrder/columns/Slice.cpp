/*
 * Divides a frame into multi-columns by vertical position. Slice computes band shapes first and
 * then places the objects in them, SliceReduced lets the children form the bands in their given
 * order, and SliceDiffSectionNumber cuts existing multi-columns further. New bands are filled
 * before they join the frame; in Slice those that stay empty are left out.
 */
#include "ReadOrder/columns/Slice.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/DirectionConflict.h"
#include "ReadOrder/shared/HorizontalSlices.h"

namespace {

constexpr int32_t kNoSection = 0;

void RemoveIfEmptyBand(const NupaNodePtr& node) {
  if (node.Is(NodeType::MultiColumn) && node->m_list.empty()) RemoveFromParent(node);
}

// A column that lies in no band gives its content back to the frame.
void PlaceInBand(const NupaNodePtr& node, const MultiColumnList& bands, NupaLFramed& frame) {
  const auto band = std::find_if(bands.begin(), bands.end(), [&](const Ref<NupaLMultiColumn>& candidate) {
    // The search also stops at a band of conflicting direction, even if a later one contains the
    // node; the node then stays where it is.
    return DirectionsConflict(*node, *candidate) || Contains(candidate->Box(), node->Box());
  });
  if (band != bands.end() && DirectionsConflict(*node, **band)) return;

  const Ref<NupaLColumn> column = node.As<NupaLColumn>();
  if (!column) {
    if (band != bands.end()) (*band)->AddFrame(node);
    return;
  }

  // Kept before the move, since the column then has lost this parent, and the old band may be left
  // empty.
  const NupaNodePtr oldParent = column->m_Parent;
  if (band != bands.end()) {
    (*band)->AddColumn(column);
  } else {
    frame.AddFrames(column->m_list);
    DiscardNode(column);
  }
  RemoveIfEmptyBand(oldParent);
}

void SplitAtSectionChange(NupaLMultiColumn& multiColumn) {
  int32_t section = kNoSection;
  int32_t bottom = 0;
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(multiColumn.m_columns)) {
    // The last area speaks for the column; columns without a section number are passed over and do
    // not move the bottom.
    const Ref<NupaLArea> area = FindLastNode<NupaLArea>(*column);
    if (!area || !area->m_pZone || area->m_pZone->m_sectionNumber == kNoSection) continue;
    if (section != kNoSection && area->m_pZone->m_sectionNumber != section) {
      // Only the first change counts. If the column before ends at 4000 and this area starts at
      // 4500, the cut is at 4000; if it starts at 4000 or higher up, there is none.
      if (bottom < area->Box().top) SplitMultiColumnAtY(multiColumn, bottom);
      return;
    }
    section = area->m_pZone->m_sectionNumber;
    bottom = column->Box().bottom;
  }
}

// Behind the last node that reaches up into the band; the nodes between belong to it wherever they lie.
size_t EndOfBand(const std::vector<NupaNodePtr>& nodes, size_t first) {
  size_t end = first + 1;
  int32_t bandBottom = nodes[first]->Box().bottom;
  int32_t lowestSeen = bandBottom;
  for (size_t index = end; index < nodes.size(); ++index) {
    lowestSeen = std::max(lowestSeen, nodes[index]->Box().bottom);
    if (nodes[index]->Box().top >= bandBottom) continue;
    // With nodes at 0-1000, 1200-1500 and 900-1100, the third reaches into the band, takes the
    // second along and lowers the bottom to 1500, so a fourth at 1400 joins too.
    bandBottom = lowestSeen;
    end = index + 1;
  }
  return end;
}

}  // namespace

void Slice(const Ref<NupaLFramed>& frame) {
  NodeList objects = CollectContent(*frame, {NodeType::Area, NodeType::Column, NodeType::Frame, NodeType::RuleLine});
  MultiColumnList bands;
  for (const NupaShape& shape : FindSliceCandidates(MainFrameOf(*frame).Box(), objects)) {
    bands.emplace_back(MakeNode<NupaLMultiColumn>())->m_shape = shape;
  }
  for (const NupaNodePtr& node : objects) PlaceInBand(node, bands, *frame);
  for (const Ref<NupaLMultiColumn>& band : bands) {
    if (!band->m_list.empty()) frame->AddMultiColumn(band);
  }
}

void SliceDiffSectionNumber(const CROD& rod, NupaLFramed& frame) {
  if (!rod.m_hasParagraphZones) return;
  // What is split off joins the end of the list, and is examined in its turn.
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) SplitAtSectionChange(*multiColumn);
}

void SliceReduced(NupaLFramed& frame) {
  const std::vector<NupaNodePtr> children = NodesOf(frame.m_list);
  MultiColumnList bands;
  for (size_t index = 0; index < children.size();) {
    const Ref<NupaLMultiColumn>& band = bands.emplace_back(MakeNode<NupaLMultiColumn>());
    // EndOfBand lies at least one past the index, so the outer loop always moves on.
    for (const size_t end = EndOfBand(children, index); index < end; ++index) band->AddFrame(children[index]);
    band->UpdateShape(false);
  }
  for (const Ref<NupaLMultiColumn>& band : bands) frame.AddMultiColumn(band);
}
