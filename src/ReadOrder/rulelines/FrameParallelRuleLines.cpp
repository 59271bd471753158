/*
 * Walks the rule lines from the top down and collects for each one the later lines that run
 * alongside it with the same ends. If the box around them holds more than lines, and nothing level
 * with them reaches outside, its contents go into a new frame within the given one. Lines that
 * were framed are dropped from the list before the walk goes on.
 */
#include "ReadOrder/rulelines/FrameParallelRuleLines.h"

#include <optional>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/rulelines/TakenEntries.h"
#include "ReadOrder/shared/EdgeAlignment.h"
#include "ReadOrder/shared/RuleLineKinds.h"

namespace {

// In twips.
constexpr int32_t kEndLimit = 100;
constexpr int32_t kMaxOverhang = 100;
constexpr int32_t kPenWidthLimit = 10;

bool RunsParallel(const NupaNodePtr& line, const NupaNodePtr& other) {
  // The ends are what is compared: tops and bottoms for upright lines, left and right sides for
  // the others.
  if (IsUprightRuleLine(line) != IsUprightRuleLine(other)) return false;
  return IsUprightRuleLine(line) ? TopAndBottomLineUp(line->Box(), other->Box(), kEndLimit)
                                 : SidesLineUp(line->Box(), other->Box(), kEndLimit);
}

// The line at the position and the later ones like it. Where there is a choice, the pen must agree too.
NodeList ParallelLines(const RuleLineList& lines, RuleLineList::const_iterator position) {
  const Ref<NupaLRuleLine> first = *position;
  RuleLineList parallel;
  // Starts at the line itself, which is thus part of the result. Earlier lines have had their
  // turn.
  std::copy_if(position, lines.end(), std::back_inserter(parallel),
               [&](const Ref<NupaLRuleLine>& line) { return RunsParallel(first, line); });
  // A bare pair is kept even if its pens differ. Among three or more, the filter may leave the
  // first line alone, which EnclosedRegion then turns down.
  if (parallel.size() > 2) {
    parallel.remove_if([&](const Ref<NupaLRuleLine>& line) {
      return !DiffersByLess(line->m_lineAttr.width, first->m_lineAttr.width, kPenWidthLimit);
    });
  }
  return ToNodeList(parallel);
}

bool SpansFrame(const tagRECT& lineBox, const tagRECT& frame) {
  // Lines that reach this far already enclose the frame's own content, so a new frame would nearly
  // repeat it. In a frame from 0 to 900 they must start at 300 or above and end at 600 or below.
  const int32_t third = Height(frame) / 3;
  return SidesLineUp(lineBox, frame, kEndLimit) && lineBox.top <= frame.top + third &&
         lineBox.bottom >= frame.bottom - third;
}

// The box around everything level with the lines, if that keeps between them and is more than lines.
std::optional<tagRECT> EnclosedRegion(const NupaLFramed& frame, NupaNodeShapeObject& shapes, const NodeList& parallel) {
  const tagRECT lineBox = UnionOfLayoutBoxes(parallel);
  if (parallel.size() < 2 || SpansFrame(lineBox, frame.Box())) return std::nullopt;

  // Content may stick out past the ends of the lines by up to 100 twips, but not at all past the
  // outermost lines.
  const tagRECT bounds =
      IsUprightRuleLine(parallel.front()) ? Inflated(lineBox, 0, kMaxOverhang) : Inflated(lineBox, kMaxOverhang, 0);
  tagRECT region;
  bool hasContent = false;
  // The strip runs on to the frame's right edge and is not limited to the space between the lines,
  // so that an object beside them is met and rules the frame out.
  for (const auto& hit : EntriesWithBoxIn(shapes, {0, lineBox.top, frame.Box().right, lineBox.bottom})) {
    if (!Contains(bounds, hit->node->Box())) return std::nullopt;
    region = UnionFromZero(region, hit->node->Box());
    hasContent |= !hit->node.Is(NodeType::RuleLine);
  }
  return hasContent ? std::optional(region) : std::nullopt;
}

// Returns what went into a new frame.
NodeList FrameBetween(NupaLFramed& parent, NupaNodeShapeObject& shapes, const NodeList& parallel) {
  const std::optional<tagRECT> region = EnclosedRegion(parent, shapes, parallel);
  if (!region) return {};

  TakenEntries taken(shapes);
  taken.Take(shapes.Find(parallel.front()));
  NodeList members;
  // The region can be longer than the lines by the overhang, and so meet objects that the first
  // search did not. One that sticks out of it also rules the frame out.
  for (const NupaNodeShapeObject::Position& hit : EntriesWithBoxIn(shapes, *region)) {
    if (!Contains(*region, hit->node->Box())) return {};
    taken.Take(hit);
    members.push_back(hit->node);
  }
  if (members.size() < 2) return {};
  taken.RemoveFromList();
  if (*region == parent.Box()) return {};

  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  // Set before the frame goes into the index, which files it by its shape.
  frame->m_shape = NupaShape(*region);
  parent.AddFrame(frame);
  AddToIndex(shapes, frame);
  frame->AddFrames(members);
  return members;
}

}  // namespace

void FrameParallelRuleLines(NupaLFramed& frame, NupaNodeShapeObject& shapes, RuleLineList& lines) {
  SortNodesByKey(lines, NodeKey::Top);
  for (auto position = lines.begin(); position != lines.end();) {
    // An empty result takes nothing off the list, and the walk just moves on to the next line.
    position = DropFramedLines(lines, position, FrameBetween(frame, shapes, ParallelLines(lines, position)));
  }
}
