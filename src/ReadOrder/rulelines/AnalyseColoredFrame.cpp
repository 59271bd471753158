/*
 * Tries the boxes of a frame one after another as seeds, lets a region search start from the
 * seed's shape, and moves the direct children it finds into a new frame. The index and the set
 * `framed` are shared by all seeds: a moved object is not tried again, and the new frame enters
 * the index, where later searches can meet it.
 */
#include "ReadOrder/rulelines/AnalyseColoredFrame.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/rulelines/CColoredFrameClassifier.h"
#include "ReadOrder/rulelines/FindColoredRegion.h"
#include "ReadOrder/rulelines/FrameShapes.h"

namespace {

constexpr std::string_view kCheckpoint = "AnalyseColoredFrame";

// Adds what goes into a new frame to `framed`.
void FrameRegionAround(const NupaNode& seed, NupaLFramed& parent, NupaNodeShapeObject& shapes, NodeSet& framed) {
  NupaShape region = seed.m_shape;
  NupaNodeShapeObject::Positions found;
  if (!FindColoredRegion(shapes, CColoredFrameClassifier(), region, found)) return;
  // A frame around a single object, or around as many as the parent has children, would set
  // nothing apart.
  if (found.size() < 2 || found.size() >= parent.m_list.size()) return;

  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->m_shape = region;
  parent.AddFrameGrowShape(frame);
  for (const NupaNodeShapeObject::Position& entry : found) {
    // An object that hangs deeper, say in a column, stays with its own parent.
    if (entry->node->m_Parent != &parent) continue;
    MoveBetweenFrames(parent, *frame, entry->node);
    framed.insert(entry->node);
  }
  shapes.RemoveEntriesWithTag(NupaNodeShapeObject::Tag::First);
  AddToIndex(shapes, frame);
}

}  // namespace

void AnalyseColoredFrame(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (frame->HasFlag(LFT_FormZone) || frame->m_list.size() > kMaxAnalysedChildren) return;

  const NodeList objects = CollectContent(*frame, kBoxContentTypes);
  NupaNodeShapeObject shapes = IndexNodes(*frame, objects);
  NodeSet framed;
  for (const NupaNodePtr& object : objects) {
    if (framed.contains(object) || object.Is(NodeType::RuleLine) || IsTransparent(*object)) continue;
    rod.CheckCheckpoint(kCheckpoint);
    FrameRegionAround(*object, *frame, shapes, framed);
    rod.CheckCheckpoint(kCheckpoint);
  }
}
