/*
 * Brings down the number of children of a crowded main frame without detecting its real layout.
 * Stacks of objects that are blocked at the side go into frames first. Slice then divides the main
 * frame into bands, which are turned into single columns where possible, and neighbouring bands of
 * one child each have their text merged. At the end surplus rule lines go and the bands are
 * dissolved, so their content is back in the main frame. The bands exist only in between, so the
 * steps depend on this order. A form zone is left alone.
 */
#include "ReadOrder/detector/ReduceAreaNumber.h"

#include <optional>

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/columns/Slice.h"
#include "ReadOrder/columns/TryConvert2OneColumn.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/CoversShape.h"
#include "ReadOrder/shared/MergeAreas.h"

namespace {

using Position = NupaNodeShapeObject::Position;

// A main frame with 199 children is still searched for stacks, one with 200 is not.
constexpr size_t kMaxObjectsToStack = 199;
constexpr size_t kMaxKeptRuleLines = 80;
// Marks an index entry whose node already sits in a new frame. The entry stays in the index, where
// it starts no stack and stops others from growing over it.
constexpr auto kFramed = NupaNodeShapeObject::Tag::First;

NupaNodeShapeObject::Positions EntriesIn(NupaNodeShapeObject& objects, const tagRECT& box) {
  return objects.FindOverlapping(NupaShape(box), NupaNodeShapeObject::OverlapTest::Boxes);
}

// One rectangle of the node that reaches out of the box is enough. EntriesIn compares bounding
// boxes, so this is the finer test.
bool CutsThrough(const tagRECT& box, const NupaNode& node) { return !CoversEveryRect(NupaShape(box), node.m_shape); }

// Grows the seed's box up and down, neighbour by neighbour, and gives it when the next step would cut through an object
// or reach a framed one. Nothing when the stack simply ends.
std::optional<tagRECT> GrowStackUntilBlocked(NupaNodeShapeObject& objects, const NupaNode& seed) {
  tagRECT stack = seed.Box();
  if (IsVoidRect(stack)) return std::nullopt;
  // The seed's own box may already cut through a neighbour. Such a start is no result, but it may
  // become one: a grown box that passes the test below cuts through nothing, so the flag is true
  // from the second round on.
  bool isClean =
      std::ranges::none_of(EntriesIn(objects, stack), [&](Position entry) { return CutsThrough(stack, *entry->node); });
  for (;; isClean = true) {
    const Position neighbour = objects.FindNearest(NupaShape(stack), ShapeSides::TopAndBottom);
    if (neighbour == objects.end() || neighbour->tag == kFramed) return std::nullopt;
    const tagRECT grown = UnionOfSetBoxes(stack, neighbour->node->Box());
    // The nearest neighbour lies within a clean box, so the stack can grow no further and nothing
    // has blocked it.
    if (isClean && Contains(stack, grown)) return std::nullopt;

    // The union can be wider than the stack and so hit things beside it. Say the stack spans 0 to
    // 100 across, the next object below 0 to 300, and a picture beside them 250 to 400. The grown
    // box ends at 300 and cuts the picture, so the stack of width 100 is given.
    const bool isBlocked = std::ranges::any_of(EntriesIn(objects, grown), [&](Position entry) {
      return entry->tag == kFramed || CutsThrough(grown, *entry->node);
    });
    if (isBlocked) return isClean ? std::optional(stack) : std::nullopt;
    stack = grown;
  }
}

void FrameStack(NupaLFramed& mainFrame, NupaNodeShapeObject& objects, const tagRECT& stack) {
  const NupaNodeShapeObject::Positions members = EntriesIn(objects, stack);
  // A frame around a single object would not lower the count.
  if (members.size() < 2) return;
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->m_shape = NupaShape(stack);
  mainFrame.AddFrame(frame);
  for (const Position& member : members) {
    member->tag = kFramed;
    frame->AddFrame(member->node);
  }
}

// The text of both becomes one area of the upper band, and the lower band goes.
bool JoinBands(CROD& rod, NupaLMultiColumn& upper, const Ref<NupaLMultiColumn>& lower) {
  // Bands with several children are left as they are, since merging their text could mix separate
  // objects.
  if (upper.m_list.size() != 1 || lower->m_list.size() != 1) return false;
  NodeList areas = CollectNodesOfType(upper, NodeType::Area);
  CollectNodesOfType(*lower, NodeType::Area, areas);
  NodeList lines = CollectLinesOfAreas(areas);
  ArrangeNodeRows(lines, 0);
  const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines);
  // A failed merge leaves both bands in place, and the caller goes on with the lower one as the
  // new upper.
  if (!merged) return false;

  // The outline is replaced by its bounding box, so a stepped area becomes one rectangle.
  merged->m_shape = NupaShape(merged->Box());
  upper.AddFrame(merged);
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
  for (const NupaNodePtr& copy : CollectContent(*merged, {NodeType::Area})) DiscardNode(copy);
  // Comes last, when the text of the lower band already belongs to the merged area.
  DiscardNode(lower);
  return true;
}

void JoinBandsOfOneChild(CROD& rod, NupaLFramed& mainFrame) {
  Ref<NupaLMultiColumn> upper;
  for (const Ref<NupaLMultiColumn>& band : NodesOf<NupaLMultiColumn>(mainFrame.m_multiColumns)) {
    // After a join the upper band stays, so a run of bands collapses into its first. With A, B and
    // C, C is tried against A if B was joined, and against B if not.
    if (!upper || !JoinBands(rod, *upper, band)) upper = band;
  }
}

void DropExcessRuleLines(const NupaLFramed& mainFrame) {
  const NodeList lines = CollectNodesOfType(mainFrame, NodeType::RuleLine);
  if (lines.size() <= kMaxKeptRuleLines) return;
  // Above the limit every rule line goes, not just the surplus: 80 are kept, of 81 none.
  for (const NupaNodePtr& line : lines) DiscardNode(line);
}

void DissolveBands(NupaLFramed& mainFrame) {
  for (const NupaNodePtr& band : NodesOf(mainFrame.m_multiColumns)) {
    // The children must move out before their band is discarded.
    mainFrame.AddFrames(band->m_list);
    DiscardNode(band);
  }
}

}  // namespace

void FrameBlockedStacks(NupaLFramed& mainFrame) {
  if (mainFrame.m_list.size() > kMaxObjectsToStack) return;
  NupaNodeShapeObject objects;
  objects.AddNodes(mainFrame.m_list);
  // The loop runs over the index and not over the child list, which FrameStack changes. The new
  // frames are not in the index, so they do not become seeds.
  for (const NupaNodeShapeObject::Entry& entry : objects) {
    if (entry.tag == kFramed) continue;
    if (const auto stack = GrowStackUntilBlocked(objects, *entry.node)) FrameStack(mainFrame, objects, *stack);
  }
}

void ReduceAreaNumber(CROD& rod, const Ref<NupaLFramed>& mainFrame) {
  if (mainFrame->HasFlag(LFT_FormZone)) return;

  FrameBlockedStacks(*mainFrame);
  rod.Checkpoint("ReduceAreaNumber_Before_Slice", mainFrame);
  Slice(mainFrame);
  rod.Checkpoint("ReduceAreaNumber_After_Slice", mainFrame);
  for (const auto& band : NodesOf<NupaLMultiColumn>(mainFrame->m_multiColumns))
    TryConvert2OneColumn(rod, band, kAnyLineCount);
  rod.Checkpoint("ReduceAreaNumber_TryConvert2OneColumn_Slice", mainFrame);
  JoinBandsOfOneChild(rod, *mainFrame);
  rod.Checkpoint("ReduceAreaNumber_JoinMultiColumn_Slice", mainFrame);
  DropExcessRuleLines(*mainFrame);
  DissolveBands(*mainFrame);
}
