/*
 * Looks again and again for the first pair of text areas that continue each other downwards, and
 * replaces the pair by a column, both in the frame and in the spatial list. Each round takes two
 * entries off the list and adds one, so the rounds come to an end.
 */
#include "ReadOrder/rulelines/JoinStackedAreas.h"

#include <optional>

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/shared/EdgeAlignment.h"

namespace {

// In twips.
constexpr int32_t kGapLimit = 100;
constexpr int32_t kEdgeLimit = 100;

// Entries in the common box of a pair.
constexpr size_t kPairAlone = 2;
constexpr size_t kPairAndOneMore = 3;

struct AreaStack {
  Ref<NupaLArea> upper;
  Ref<NupaLArea> lower;
  Ref<NupaLArea> intruder;  // a third area in their common box
};

Ref<NupaLArea> AsRunningText(const NupaNodePtr& node) {
  const Ref<NupaLArea> area = node.As<NupaLArea>();
  return area && area->IsText() && !area->HasMark(LAT_OnImage | LAT_PictureLike) ? area : nullptr;
}

bool Continues(const NupaLArea& upper, const NupaLArea& lower) {
  const int32_t gap = lower.Box().top - upper.Box().bottom;
  // Areas that overlap have a negative gap and do not continue each other, while a gap of 0 to 99
  // is accepted.
  return gap >= 0 && gap < kGapLimit && EffectiveDirection(upper) == EffectiveDirection(lower) &&
         SidesLineUp(upper.Box(), lower.Box(), kEdgeLimit);
}

Ref<NupaLArea> FindIntruder(const NupaNodeShapeObject::Positions& hits, const AreaStack& stack) {
  for (const NupaNodeShapeObject::Position& hit : hits) {
    // A third entry that is not an area gives null, and the pair is then joined without any marks.
    const Ref<NupaLArea> area = hit->node.As<NupaLArea>();
    if (area && area != stack.upper && area != stack.lower) return area;
  }
  return nullptr;
}

// Nothing also when two areas below would do.
std::optional<AreaStack> StackFrom(NupaNodeShapeObject& shapes, const NupaNodeShapeObject::Entry& entry) {
  const Ref<NupaLArea> upper = AsRunningText(entry.node);
  if (!upper || (entry.recordCount > 0 && shapes.GapsAround(entry).down >= kGapLimit)) return std::nullopt;

  std::optional<AreaStack> stack;
  for (const NupaNodeShapeObject::Position& below : shapes.NeighboursOf(entry).downward) {
    const Ref<NupaLArea> lower = AsRunningText(below->node);
    if (!lower || !Continues(*upper, *lower)) continue;
    const NupaNodeShapeObject::Positions hits = EntriesWithRectIn(shapes, BoxAround(upper->m_shape, lower->m_shape));
    // The pair itself makes two hits. One more object in the common box is let through, two more
    // are not.
    if (hits.size() < kPairAlone || hits.size() > kPairAndOneMore) continue;
    // Comes after all the tests, so only a second area that would really do makes the choice
    // ambiguous.
    if (stack) return std::nullopt;
    stack = AreaStack{upper, lower, nullptr};
    if (hits.size() == kPairAndOneMore) stack->intruder = FindIntruder(hits, *stack);
  }
  return stack;
}

std::optional<AreaStack> FindFirstStack(NupaNodeShapeObject& shapes) {
  // Needed for each search, because the join before it has changed the entries.
  shapes.BuildNeighbourLists();
  for (const NupaNodeShapeObject::Entry& entry : shapes) {
    if (std::optional<AreaStack> stack = StackFrom(shapes, entry)) return stack;
  }
  return std::nullopt;
}

}  // namespace

void JoinStackedAreas(NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  while (const std::optional<AreaStack> stack = FindFirstStack(shapes)) {
    const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
    for (const Ref<NupaLArea>& area : {stack->upper, stack->lower}) {
      if (stack->intruder) area->m_areaType |= LAT_Inset;
      frame.RemoveFrame(area);
      column->AddAreaGrowShape(area);
      shapes.RemoveNode(area);
    }
    if (stack->intruder) stack->intruder->m_areaType |= LAT_Knocked;
    // Added only once it holds both areas, so that the frame grows around its full shape and the
    // list files it by that shape.
    frame.AddFrameGrowShape(column);
    AddToIndex(shapes, column);
  }
}
