/*
 * Pairs each picture area with its nearest neighbour below, if that is a single line of text which
 * is close enough and hardly wider than the picture. The pair gets a frame only when no other
 * indexed object reaches into the box around both and no long rule line parts them. The new frame
 * then replaces the two in the index.
 */
#include "ReadOrder/rulelines/DetectPictureCaptions.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "ReadOrder/rulelines/FrameShapes.h"

namespace {

// In twips.
constexpr int32_t kMaxCaptionGap = 400;
// The caption may stick out this far on each side of the picture.
constexpr int32_t kMaxOverhang = 100;
constexpr int32_t kMinCaptionWidth = 500;
constexpr int32_t kRuleLineTolerance = 20;

constexpr size_t kMaxCaptionLines = 1;

bool IsCaptionOf(const NupaNodePtr& node, const tagRECT& picture) {
  return IsTextArea(node) && ContainsHorizontally(Inflated(picture, kMaxOverhang, 0), node->Box()) &&
         Width(node->Box()) >= kMinCaptionWidth &&
         CollectNodesOfType(*node, NodeType::TextLine).size() <= kMaxCaptionLines;
}

// A line between the two that is too long to be the picture's own ends a part of the page.
bool Separates(const NupaLRuleLine& line, const tagRECT& picture, const tagRECT& caption) {
  const tagRECT& box = line.Box();
  if (!line.IsHorizontal()) return false;
  if (box.bottom < picture.bottom - kRuleLineTolerance || box.top > caption.top + kRuleLineTolerance) return false;
  const int32_t width = Width(picture);
  // A line that sticks out by less than half the picture's width on both sides is taken as the
  // picture's own. For a picture from 1000 to 3000, a line from 500 to 3500 does not separate, but
  // one from 0 to 3500 may.
  if (box.left > picture.left - width / 2 && box.right < picture.right + width / 2) return false;
  return Width(box) >= width && BoxDistance(picture, box) <= width;
}

void TryCaption(NupaLFramed& frame, NupaNodeShapeObject& shapes, const NupaNodePtr& picture) {
  const NupaNodeShapeObject::Nearest below = shapes.FindNearestBelow(shapes.Find(picture));
  if (!below || below.gap > kMaxCaptionGap || !IsCaptionOf(below.entry->node, picture->Box())) return;

  const NupaNodePtr caption = below.entry->node;
  const tagRECT box = BoxAround(picture->m_shape, caption->m_shape);
  const auto isForeign = [&](const auto& hit) { return hit->node != picture && hit->node != caption; };
  // The frame covers the whole box, so a third object in it would end up under the frame without
  // being its child.
  if (std::ranges::any_of(EntriesWithRectIn(shapes, box), isForeign)) return;
  const auto separates = [&](const auto& line) { return Separates(*line, picture->Box(), caption->Box()); };
  if (std::ranges::any_of(CollectNodes<NupaLRuleLine>(frame), separates)) return;

  const Ref<NupaLFramed> captionFrame = AddIndexedFrame(frame, shapes, box);
  for (const NupaNodePtr& area : {picture, caption}) {
    shapes.RemoveNode(area);
    MoveBetweenFrames(frame, *captionFrame, area);
  }
}

}  // namespace

void DetectPictureCaptions(NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  for (const NupaNodePtr& child : NodesOf(frame.m_list)) {
    if (IsPictureArea(child)) TryCaption(frame, shapes, child);
  }
}
