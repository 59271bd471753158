/*
 * Walks through the rule lines, looks for an upright partner that forms a corner with a horizontal
 * one, and grows a box from the two until it reaches nothing new. A box with content and enough
 * ruled sides becomes a frame: its members leave the index, move from the parent into the frame,
 * and its lines leave the caller's list. The new frame is then passed to AnalyseRuleLines, which
 * can come back here one level deeper. The index and the line list are shared with the caller and
 * must stay in step with the tree.
 */
#include "ReadOrder/rulelines/DetectRuledBoxes.h"

#include <optional>

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "ReadOrder/rulelines/AnalyseRuleLines.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/rulelines/TakenEntries.h"
#include "ReadOrder/shared/CoversShape.h"
#include "ReadOrder/shared/EdgeAlignment.h"
#include "ReadOrder/shared/RuleLineKinds.h"

namespace {

using Position = NupaNodeShapeObject::Position;

// In twips.
constexpr int32_t kCornerLimit = 300;
constexpr int32_t kBorderLimit = 50;

constexpr int kMinRuledSides = 2;

struct RuledBox {
  NupaShape region;  // one rectangle
  NodeList members;
};

// The entry itself, or else its neighbour to the left or right, whichever is a rule line.
NupaNodePtr RuleLineAtOrBeside(NupaNodeShapeObject& shapes, Position entry) {
  for (const Position& candidate : {entry, shapes.FindNearestLeft(entry).entry, shapes.FindNearestRight(entry).entry}) {
    if (candidate != shapes.end() && candidate->node.Is<NupaLRuleLine>()) return candidate->node;
  }
  return nullptr;
}

NupaNodePtr NearbyRuleLine(NupaNodeShapeObject& shapes, const NupaNodePtr& line) {
  const NupaNodeShapeObject::Positions hits = EntriesWithBoxIn(shapes, line->Box());
  // An upright line that touches this one's box is preferred. Only without it are the nearest
  // objects above and then below tried, together with their neighbours at the sides.
  if (!hits.empty() && IsUprightRuleLine(hits.back()->node)) return hits.back()->node;

  const Position entry = shapes.Find(line);
  if (const NupaNodePtr above = RuleLineAtOrBeside(shapes, shapes.FindNearestAbove(entry).entry)) return above;
  return RuleLineAtOrBeside(shapes, shapes.FindNearestBelow(entry).entry);
}

// The vertical line that starts or ends about level with this horizontal one.
NupaNodePtr FindCornerPartner(NupaNodeShapeObject& shapes, const NupaNodePtr& line) {
  const NupaNodePtr partner = NearbyRuleLine(shapes, line);
  if (!IsUprightRuleLine(partner)) return nullptr;
  const bool formsCorner = IsLevelRuleLine(partner) ||
                           DiffersByLess(line->Box().top, partner->Box().top, kCornerLimit) ||
                           DiffersByLess(line->Box().bottom, partner->Box().bottom, kCornerLimit);
  return formsCorner ? partner : nullptr;
}

bool MayJoinByGrowth(const NupaNodePtr& node) {
  return node.Is<NupaLRuleLine>() || (node.Is<NupaLArea>() && !IsLargeTextArea(node));
}

// Whatever lies between the two lines belongs to the box. Nothing when that makes it reach what cannot.
std::optional<RuledBox> GrowBox(NupaNodeShapeObject& shapes, TakenEntries& taken, const tagRECT& seed) {
  RuledBox box{NupaShape(seed), {}};
  const auto take = [&](const Position& entry) {
    taken.Take(entry);
    box.members.push_back(entry->node);
  };
  // What lies in the seed is taken without asking MayJoinByGrowth. Only objects reached later can
  // make the box fail.
  for (const Position& hit : EntriesWithBoxIn(shapes, seed)) {
    take(hit);
    GrowToOneRect(box.region, hit->node->m_shape);
  }
  // Each pass searches with the box as it stood when the pass began, so any growth calls for
  // another pass. It ends because an entry is taken only once.
  for (bool grown = true; grown;) {
    grown = false;
    for (const Position& hit : EntriesWithBoxIn(shapes, box.region.boundingRect)) {
      if (taken.Holds(hit)) continue;
      if (!MayJoinByGrowth(hit->node)) return std::nullopt;
      take(hit);
      // An area that lies wholly inside is a member but does not enlarge the box, so it needs no
      // further pass.
      if (hit->node.Is<NupaLArea>() && CoversEveryRect(box.region, hit->node->m_shape)) continue;
      GrowToOneRect(box.region, hit->node->m_shape);
      grown = true;
    }
  }
  return box;
}

// Compares both edges of each line with the box. In a box from 0 to 3000 in height, a horizontal
// line from 10 to 30 counts for the top, as 10 is below 50, but not for the bottom. An upright
// line along the left edge adds one more, which makes the two that kMinRuledSides asks for.
int CountRuledSides(const RuledBox& box) {
  const tagRECT& region = box.region.boundingRect;
  int sides = 0;
  for (const Ref<NupaLRuleLine>& line : NodesOf<NupaLRuleLine>(box.members)) {
    const tagRECT& rule = line->Box();
    if (line->IsHorizontal()) {
      sides +=
          DiffersByLess(rule.top, region.top, kBorderLimit) + DiffersByLess(rule.bottom, region.bottom, kBorderLimit);
    } else {
      sides +=
          DiffersByLess(rule.left, region.left, kBorderLimit) + DiffersByLess(rule.right, region.right, kBorderLimit);
    }
  }
  return sides;
}

bool DeservesFrame(const RuledBox& box, const NupaLFramed& parent) {
  const bool hasContent = NodesOf<NupaLRuleLine>(box.members).size() < box.members.size();
  // A box of lines alone gets no frame, nor does one with as many members as the parent has
  // children, since it would only wrap the parent's content once more.
  return hasContent && CountRuledSides(box) >= kMinRuledSides && box.members.size() < parent.m_list.size();
}

// Null when the line is no side of a box.
Ref<NupaLFramed> FrameBoxAt(NupaLFramed& parent, NupaNodeShapeObject& shapes, const Ref<NupaLRuleLine>& line) {
  // The search starts from horizontal lines only. An upright line gets into a box as a partner or
  // as a member.
  const NupaNodePtr partner = line->IsHorizontal() ? FindCornerPartner(shapes, line) : nullptr;
  if (!partner) return nullptr;
  TakenEntries taken(shapes);
  const std::optional<RuledBox> box = GrowBox(shapes, taken, BoxAround(line->m_shape, partner->m_shape));
  if (!box || !DeservesFrame(*box, parent)) return nullptr;

  // The tree and the index are changed only after both tests have passed. The members' entries go
  // first, so that the frame stands for them in later searches.
  taken.RemoveFromList();
  const Ref<NupaLFramed> frame = AddIndexedFrame(parent, shapes, box->region.boundingRect);
  for (const NupaNodePtr& member : box->members) MoveBetweenFrames(parent, *frame, member);
  return frame;
}

// A line that is no member keeps the position, and is examined again. Once the position is at the end, the remaining
// members stay listed.
RuleLineList::iterator DropMembers(RuleLineList& lines, RuleLineList::iterator position, const NodeList& members) {
  for (const NupaNodePtr& member : members) {
    if (position == lines.end()) break;
    if (*position == member) {
      position = lines.erase(position);
    } else {
      EraseNode(lines, member);
    }
  }
  return position;
}

}  // namespace

void DetectRuledBoxes(CROD& rod, NupaLFramed& frame, NupaNodeShapeObject& shapes, RuleLineList& lines, int depth) {
  for (auto position = lines.begin(); position != lines.end();) {
    const Ref<NupaLFramed> box = FrameBoxAt(frame, shapes, *position);
    if (!box) {
      ++position;
      continue;
    }
    // This must come before the analysis, which may move lines from the box into deeper frames, so
    // that its list would no longer name them all.
    position = DropMembers(lines, position, box->m_list);
    box->SortChildren();
    AnalyseRuleLines(rod, box, depth + 1);
  }
}
