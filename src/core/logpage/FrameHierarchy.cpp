/*
 * Nests frames by their boxes, finds the frame a shape belongs in, and afterwards dissolves frames
 * that should not stay. Nesting comes first, since the search descends through the children of
 * nested frames. The clean-up follows once areas and lines are placed, and moves content to an
 * outer frame or to the page whenever a frame gives it up.
 */
#include "core/logpage/FrameHierarchy.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "core/logpage/ZoneAreas.h"

namespace {

// A zone that surrounds the frame crosses it too: the two overlap, and the frame does not contain
// the zone.
bool IsCrossedByZone(const NupaLFramed& frame, const NupaPhysPage& physPage) {
  return std::ranges::any_of(physPage.m_list, [&](const NupaNodePtr& zone) {
    return zone.Is(NodeType::PZone) && Overlaps(frame.m_shape, zone->m_shape) && !Contains(frame.Box(), zone->Box());
  });
}

// Null for the page.
Ref<NupaLFramed> FindOuterFrameFor(const NupaNode& child, const NupaLFramed& frame) {
  // Climbs past outer frames that the child itself would enclose, so that a child is not put into
  // a frame smaller than itself.
  Ref<NupaLFramed> outer = frame.m_Parent.As<NupaLFramed>();
  while (outer && Contains(child.Box(), outer->Box())) outer = outer->m_Parent.As<NupaLFramed>();
  return outer;
}

void EmptyCrossedFrame(NupaLFramed& frame, NupaLogPage& logPage) {
  // The frame stays where it is, without content, and is marked as extra. Its former children move
  // up one by one.
  frame.m_extraFrame = true;
  for (const NupaNodePtr& child : NodesOf(frame.m_list)) {
    if (const Ref<NupaLFramed> outer = FindOuterFrameFor(*child, frame)) {
      outer->AddFrame(child);
    } else {
      AppendChildNode(logPage, child);
    }
  }
  frame.m_frames.clear();
}

void ReplaceByArea(NupaLFramed& frame, const Ref<NupaLArea>& area, NupaLogPage& logPage) {
  if (const Ref<NupaLFramed> outer = frame.m_Parent.As<NupaLFramed>()) {
    outer->AddFrameGrowShape(area);
  } else {
    AppendChildNode(logPage, area);
  }
  frame.m_frames.clear();
  TakeOverFrameLooks(*area, frame);
  frame.DetachFromParent(/*removeEmptied=*/true);
}

// Taken off the outer frame's list first, so that an outer frame checked later no longer counts
// the form among its children.
void LiftFormFrame(const Ref<NupaLFramed>& frame, NupaLogPage& logPage) {
  if (const Ref<NupaLFramed> outer = frame->m_Parent.As<NupaLFramed>()) outer->RemoveFrame(frame);
  AppendChildNode(logPage, frame);
}

}  // namespace

// With the smallest first, the first later frame that contains this one is also the smallest that
// does. For A inside B inside C, A moves into B, then B with A moves into C, and C alone stays in
// the list. In another order A could land directly in C and lose its level.
void NestFramesByContainment(NodeList& frames) {
  for (auto inner = frames.begin(); inner != frames.end();) {
    const auto outer = std::find_if(std::next(inner), frames.end(),
                                    [&](const NupaNodePtr& frame) { return Contains(frame->Box(), (*inner)->Box()); });
    if (outer == frames.end()) {
      ++inner;
      continue;
    }
    (*outer)->As<NupaLFramed>()->AddFrameGrowShape(*inner);
    inner = frames.erase(inner);
  }
}

NupaNodePtr FindDeepestContainer(const NodeList& nodes, const NupaShape& shape, NodeType type) {
  const auto met = std::ranges::find_if(nodes, [&](const NupaNodePtr& node) { return Overlaps(node->m_shape, shape); });
  // Later nodes are not tried: a shape that sticks out of the first node it meets gets null, even
  // if another node contains it.
  if (met == nodes.end() || !Contains((*met)->Box(), shape.boundingRect)) return nullptr;
  if (NupaNodePtr deeper = FindDeepestContainer((*met)->m_list, shape, type)) return deeper;
  return type == NodeType::None || met->Is(type) ? *met : nullptr;
}

// The order of the tests matters: a form's frame is lifted before it could be emptied or replaced,
// and a crossed frame is emptied even if it holds a single area. Working from the smallest up, an
// outer frame sees its inner frames already replaced.
void CleanUpFrames(const NodeList& frames, const NupaPhysPage& physPage, NupaLogPage& logPage) {
  for (const Ref<NupaLFramed>& frame : NodesOf<NupaLFramed>(frames)) {
    if (frame->HasFlag(LFT_FormZone)) {
      LiftFormFrame(frame, logPage);
    } else if (frame->m_extraFrame) {
      frame->m_frames.clear();
      AppendChildNodes(logPage, frame->m_list);
    } else if (IsCrossedByZone(*frame, physPage)) {
      EmptyCrossedFrame(*frame, logPage);
    } else if (const Ref<NupaLArea> area = SoleAreaOf(*frame)) {
      ReplaceByArea(*frame, area, logPage);
    }
  }
}
