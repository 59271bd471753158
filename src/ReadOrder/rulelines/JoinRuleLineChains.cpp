#include "ReadOrder/rulelines/JoinRuleLineChains.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/rulelines/TakenEntries.h"
#include "ReadOrder/shared/EdgeAlignment.h"
#include "ReadOrder/shared/RuleLineKinds.h"

namespace {

using Nearest = NupaNodeShapeObject::Nearest;
using Position = NupaNodeShapeObject::Position;

// In twips.
constexpr int32_t kAlignmentLimit = 300;
constexpr int32_t kChainReach = 300;
constexpr int32_t kMidwayLimit = 50;

// Steps from a rule line to its neighbours, nearest first, for as long as they are parallel lines close by.
class ChainWalk {
 public:
  ChainWalk(NupaNodeShapeObject& shapes, const Ref<NupaLRuleLine>& line)
      : m_shapes(shapes), m_taken(shapes), m_line(line), m_start(shapes.Find(line)), m_up(m_start), m_down(m_start) {
    m_taken.Take(m_start);
  }

  // The frame at which the walk ends, if it does. The chain grows around all that it meets.
  Ref<NupaLFramed> FindFrame(NupaShape& chain) {
    while (const Nearest next = m_line->IsHorizontal() ? StepUpOrDown() : StepSideways()) {
      m_taken.Take(next.entry);
      const NupaNodePtr node = next.entry->node;
      const bool isLine = node.Is<NupaLRuleLine>();
      const tagRECT reach = Inflated(chain.boundingRect, kChainReach, kChainReach);
      if (isLine && (RunsAcross(node) || !Contains(reach, node->Box()))) break;
      GrowToOneRect(chain, node->m_shape);
      if (!isLine) return node.As<NupaLFramed>();
    }
    return nullptr;
  }

 private:
  bool RunsAcross(const NupaNodePtr& other) const {
    return (IsUprightRuleLine(other) && IsLevelRuleLine(m_line)) ||
           (IsLevelRuleLine(other) && IsUprightRuleLine(m_line));
  }

  // By top and bottom also for a horizontal line, which therefore only joins low frames.
  bool IsAligned(const Nearest& neighbour) const {
    return neighbour && TopAndBottomLineUp(neighbour.entry->node->Box(), m_line->Box(), kAlignmentLimit);
  }

  Nearest Choose(const Nearest& first, const Nearest& second) {
    if (!IsAligned(second)) return IsAligned(first) ? first : Nearest{m_shapes.end()};
    return IsAligned(first) && first.gap < second.gap ? first : second;
  }

  Nearest StepUpOrDown() {
    const Nearest above = m_shapes.FindNearestAbove(m_up, TakenEntries::kFree);
    const Nearest below = m_shapes.FindNearestBelow(m_down, TakenEntries::kFree);
    const Nearest chosen = Choose(above, below);
    if (chosen) (chosen.entry == below.entry ? m_down : m_up) = chosen.entry;
    return chosen;
  }

  Nearest StepSideways() {
    const Nearest left = m_shapes.FindNearestLeft(m_start, TakenEntries::kFree);
    const Nearest right = m_shapes.FindNearestRight(m_start, TakenEntries::kFree);
    // A line midway between two objects separates them, and belongs to neither.
    return DiffersByLess(left.gap, right.gap, kMidwayLimit) ? Nearest{m_shapes.end()} : Choose(left, right);
  }

  NupaNodeShapeObject& m_shapes;
  TakenEntries m_taken;
  const Ref<NupaLRuleLine> m_line;
  const Position m_start;
  Position m_up;
  Position m_down;
};

// Grows the chain until it reaches nothing new, and returns the entries in it.
NupaNodeShapeObject::Positions GrowOverEntries(NupaNodeShapeObject& shapes, NupaShape& chain) {
  for (;;) {
    const tagRECT before = chain.boundingRect;
    const NupaNodeShapeObject::Positions hits = EntriesWithBoxIn(shapes, before);
    for (const Position& hit : hits) GrowToOneRect(chain, hit->node->m_shape);
    if (chain.boundingRect == before) return hits;
  }
}

// Returns the nodes that the frame took in.
NodeList AbsorbChain(NupaLFramed& parent, NupaNodeShapeObject& shapes, const Ref<NupaLFramed>& frame, NupaShape chain) {
  TakenEntries taken(shapes);
  NodeList absorbed;
  for (const Position& hit : GrowOverEntries(shapes, chain)) {
    taken.Take(hit);
    if (hit->node != frame) absorbed.push_back(hit->node);
  }
  taken.RemoveFromList();
  frame->m_shape = chain;
  shapes.AddNode(chain, frame);
  shapes.Build();
  for (const NupaNodePtr& node : absorbed) {
    parent.RemoveFrame(node);
    frame->AddFrame(node);
  }
  return absorbed;
}

}  // namespace

void JoinRuleLineChains(NupaLFramed& frame, NupaNodeShapeObject& shapes, RuleLineList& lines) {
  for (auto position = lines.begin(); position != lines.end();) {
    NupaShape chain = (*position)->m_shape;
    const Ref<NupaLFramed> reached = ChainWalk(shapes, *position).FindFrame(chain);
    // The walk goes on at the first line that stayed: those behind this one may have gone into the frame too.
    position =
        reached ? DropFramedLines(lines, position, AbsorbChain(frame, shapes, reached, chain)) : std::next(position);
  }
}
