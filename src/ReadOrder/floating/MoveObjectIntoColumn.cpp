/*
 * Puts an object into the column chosen for it, either as it is or by merging its text with the
 * areas level with it. The steps that can refuse a merge come before the object is discarded, so
 * on a refusal it stays where it was. On success the merged area goes into the column, the
 * multi-column's shape is updated and the new zone joins the page.
 */
#include "ReadOrder/floating/MoveObjectIntoColumn.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/MergeTextLines.h"
#include "ReadOrder/shared/UnionShapeOfNodes.h"

namespace {

bool IsRuleLineNode(const NupaNodePtr& node) { return node.Is(NodeType::RuleLine); }

bool CoversOtherObject(const NodeList& lines, const NupaLMultiColumn& multiColumn, const NupaNodePtr& object) {
  const NupaShape text = UnionShapeOfNodes(lines);
  const auto isCovered = [&](const NupaNodePtr& other) { return other != object && Overlaps(other->m_shape, text); };
  const Ref<NupaLFramed> frame = multiColumn.m_Parent.As<NupaLFramed>();
  return std::ranges::any_of(multiColumn.m_frames, isCovered) ||
         (frame && std::ranges::any_of(frame->m_frames, isCovered));
}

Ref<NupaLArea> MergeFrame(const CROD& rod, NupaLMultiColumn& multiColumn, const ObjectPlacement& placement) {
  NodeList areas = placement.frameContent;
  areas.insert(areas.end(), placement.levelNeighbours.begin(), placement.levelNeighbours.end());
  // Rule lines are no areas to merge: they leave the list before the test too, or no frame with one could merge.
  areas.remove_if(IsRuleLineNode);
  if (!CanMergeAreas(rod, areas)) return nullptr;

  NodeList lines = placement.lines;
  const NodeList newLines = MergeTextLines(rod, lines);
  const Ref<NupaLArea> merged =
      CoversOtherObject(lines, multiColumn, placement.object) ? nullptr : MergeAreas(rod, areas, lines);
  if (!merged) {
    // MergeTextLines may have made lines that no area took over, so they are released here.
    ReleaseLines(newLines);
    return nullptr;
  }

  for (const NupaNodePtr& neighbour : placement.levelNeighbours) {
    if (IsRuleLineNode(neighbour)) DiscardNode(neighbour);
  }
  for (const NupaNodePtr& child : placement.frameContent) {
    // Has to happen before the caller discards the frame, so that the rule lines no longer hang on
    // it. AnalyseNonFlowingObjects then recognises them by their new parent.
    if (IsRuleLineNode(child)) multiColumn.AddFrame(child);
  }
  return merged;
}

Ref<NupaLArea> MergeArea(const CROD& rod, const NupaLMultiColumn& multiColumn, const ObjectPlacement& placement) {
  NodeList areas = placement.levelNeighbours;
  // A fill-in area takes the rule line's place in the merge, while the rule line itself is
  // discarded after success.
  areas.push_front(placement.fillIn ? NupaNodePtr(placement.fillIn) : placement.object);
  if (CoversOtherObject(placement.lines, multiColumn, placement.object) || !CanMergeAreas(rod, areas)) return nullptr;

  NodeList lines = placement.lines;
  const NodeList newLines = MergeTextLines(rod, lines);
  const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines);
  if (!merged) ReleaseLines(newLines);
  return merged;
}

}  // namespace

void MoveObjectIntoColumn(const CROD& rod, NupaLMultiColumn& multiColumn, const ObjectPlacement& placement) {
  if (placement.levelNeighbours.empty()) {
    // Whether the rows agree does not matter here, since there is nothing beside the object to
    // merge with.
    placement.column->AddArea(placement.object);
    multiColumn.UpdateShape(false);
    return;
  }
  if (!placement.rowsAgree) return;

  const Ref<NupaLArea> merged =
      placement.frameContent.empty() ? MergeArea(rod, multiColumn, placement) : MergeFrame(rod, multiColumn, placement);
  if (!merged) return;
  // Comes only after a successful merge, as the object would otherwise be lost with its text.
  DiscardNode(placement.object);
  placement.column->AddAreaGrowShape(merged);
  multiColumn.UpdateShape(false);
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
}
