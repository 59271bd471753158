/*
 * Peels nodes off the top and bottom of a frame's list and turns the best-scoring run at either
 * end into a multi-column of its own. DetectHeaderFooter first sets the line number area in the
 * detector, then GrowGroups fills two SideSearch objects from a sorted list of its own. BuildGroup
 * runs only for a side whose best score reached kMinScore, and it both changes the frame and
 * enters the group in the detector's list. That entry is what keeps a later call from searching
 * the same side again.
 */
#include "ReadOrder/tables/DetectHeaderFooter.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/columns/TryConvert2OneColumn.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/multicolumn/ReplaceColumnsByTable.h"
#include "ReadOrder/shared/AreaLikeTypes.h"
#include "ReadOrder/shared/OwnColumn.h"
#include "ReadOrder/tables/AnalyseHeaderFooterCandidates.h"
#include "ReadOrder/tables/CreateTableFromFrame.h"

namespace {

constexpr int32_t kMinScore = 60;

// The search from one end of the frame, and the best group that it has seen.
struct SideSearch {
  explicit SideSearch(bool on) : isOn(on) {}

  // A penalty of 40 still lets the side grow, 45 ends it. A side that is off answers false, so
  // GrowGroups goes on to judge the other one.
  bool IsStoppedBy(const HeaderFooterVerdict& trial) const { return isOn && trial.penalty > header_points::kDoubt; }
  bool IsImprovedBy(const HeaderFooterVerdict& trial) const { return trial.score > verdict.score; }
  void Offer(const NodeList& nodes, const HeaderFooterVerdict& trial) {
    if (!IsImprovedBy(trial)) return;
    group = nodes;
    verdict = trial;
    // One node alone is never rebuilt as a table, whatever the verdict says.
    verdict.asTable &= nodes.size() > 1;
  }
  bool HasFound() const { return verdict.score >= kMinScore; }

  bool isOn;
  NodeList group;
  HeaderFooterVerdict verdict;
};

// Strict: lists whose boxes touch or overlap vertically do not pass, nor does a list without a set
// shape.
bool LiesAbove(const NodeList& upper, const NodeList& lower) {
  const NupaShape upperShape = ShapeFromNodeList(upper);
  const NupaShape lowerShape = ShapeFromNodeList(lower);
  return upperShape.IsSet() && lowerShape.IsSet() && upperShape.boundingRect.bottom < lowerShape.boundingRect.top;
}

// Takes one child at a time from either end of the body, the smaller first, for as long as a score rises.
void GrowGroups(const CROD& rod, NupaLFramed& frame, SideSearch& top, SideSearch& bottom) {
  HeaderFooterSplit accepted{.middle = SortedByKey(frame.m_list, NodeKey::Top)};
  // Each pass either takes one node out of the accepted middle or turns one side off, so the loop
  // ends.
  while ((top.isOn || bottom.isOn) && !accepted.middle.empty()) {
    // The step is tried on a copy. When a side is turned off below, the copy is dropped and the
    // node stays in the middle, where the other side may still take it.
    HeaderFooterSplit trial = accepted;
    NodeList& body = trial.middle;
    // With surfaces of 300 in front and 2000 at the back, the top takes its node. Equal surfaces,
    // as with one last node, also go to the top.
    const bool growsTop =
        top.isOn && (!bottom.isOn || ShapeSurface(body.back()->m_shape) >= ShapeSurface(body.front()->m_shape));
    if (growsTop) {
      // Nodes join either group at its inner end, which keeps both in order from top to bottom.
      trial.top.splice(trial.top.end(), body, body.begin());
    } else {
      trial.bottom.splice(trial.bottom.begin(), body, std::prev(body.end()));
    }

    // Both groups are judged anew on each pass, so the side that stops may be the one that did not
    // grow.
    const HeaderFooterVerdicts verdicts = AnalyseHeaderFooterCandidates(rod, frame, trial);
    if (top.IsStoppedBy(verdicts.top)) {
      top.isOn = false;
    } else if (bottom.IsStoppedBy(verdicts.bottom)) {
      bottom.isOn = false;
    } else if (!top.IsImprovedBy(verdicts.top) && !bottom.IsImprovedBy(verdicts.bottom)) {
      (growsTop ? top : bottom).isOn = false;
    } else {
      // The trial is accepted even when a group overlaps the body and is not offered, since a
      // further node may clear the overlap. The offers copy from the trial and so come before the
      // move.
      if (LiesAbove(trial.top, body)) top.Offer(trial.top, verdicts.top);
      if (LiesAbove(body, trial.bottom)) bottom.Offer(trial.bottom, verdicts.bottom);
      accepted = std::move(trial);
    }
  }
}

void BuildGroup(CROD& rod, NupaLFramed& frame, const SideSearch& side, NodeList& pageList) {
  NodeList parts;
  for (const NupaNodePtr& node : side.group) CollectNodesOfTypes(*node, kAreaLikeTypes, parts);

  const Ref<NupaLMultiColumn> group = MakeNode<NupaLMultiColumn>();
  group->m_sign |= SGN_HeaderORFooter;
  group->AddFrames(parts);
  group->UpdateShape(false);
  pageList.push_back(group);
  frame.AddMultiColumn(group);
  // The old containers go only after their parts were collected and handed to the new group.
  for (const NupaNodePtr& node : side.group) {
    if (node.Is<NupaLMultiColumn>() || node.Is<NupaLColumn>()) DiscardNode(node);
  }

  // One column wins over a table when the verdict allows both.
  if (side.verdict.asOneColumn) {
    TryConvert2OneColumn(rod, group, kAnyLineCount);
  } else if (side.verdict.asTable && rod.m_detectLayoutTable) {
    if (const Ref<NupaLTable> table = CreateTableFromFrame(parts, group->m_shape, L_C_DefBackground, true)) {
      ReplaceColumnsByTable(rod, *group, table);
    }
  }

  // Runs after the conversions, so that it marks the areas which the group holds in the end.
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(*group)) area->m_sign |= SGN_HeaderORFooter;
  if (group->m_list.size() == 1 && group->m_list.front().Is<NupaLArea>()) {
    AddOwnColumn(*group, group->m_list.front());
    group->UpdateShape(false);
  }
}

}  // namespace

void DetectHeaderFooter(CROD& rod, const Ref<NupaLFramed>& frame) {
  // The search starts from the detector's area: one that an earlier run left there fails it.
  const bool foundBefore = static_cast<bool>(rod.m_lineNumberArea);
  const NupaLFramed::LineNumberedParts lineNumbered = frame->CollectLineNumberedAreas();
  rod.m_lineNumberArea = !foundBefore && lineNumbered.body == frame ? lineNumbered.numbers : nullptr;

  SideSearch top(rod.m_headerNodes.empty());
  SideSearch bottom(rod.m_footerNodes.empty());
  GrowGroups(rod, *frame, top, bottom);
  if (!top.HasFound() && !bottom.HasFound()) return;

  // Neither group is built before the search has ended on both sides, because building changes the
  // frame that the search measures.
  if (top.HasFound()) BuildGroup(rod, *frame, top, rod.m_headerNodes);
  if (bottom.HasFound()) BuildGroup(rod, *frame, bottom, rod.m_footerNodes);
  SortNodesByKey(frame->m_list, NodeKey::Top);
  SortNodesByKey(frame->m_multiColumns, NodeKey::Top);
}
