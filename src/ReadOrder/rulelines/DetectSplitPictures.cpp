/*
 * Starts from the box of an irregular picture and widens it to take in whatever it touches, until
 * a pass meets nothing new or body text forbids it. CollectMembers gathers the objects and Rebuild
 * forms the region from them again, in turns, since a wider box can reach more. Rule lines are
 * added last, and then the members move into one frame. Every success that removes an area starts
 * the scan of the frame afresh.
 */
#include "ReadOrder/rulelines/DetectSplitPictures.h"

#include "Nupa/layout/NupaLArea.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/rulelines/TakenEntries.h"
#include "ReadOrder/shared/CoversShape.h"
#include "ReadOrder/shared/EdgeAlignment.h"

namespace {

constexpr int32_t kFrameEdgeLimit = 100;  // twips

// In square twips.
constexpr double kMaxColumnSurface = 1'000'000;
constexpr double kMaxOutsideSurface = 4'000'000;
constexpr double kMaxWordyOutsideSurface = 500'000;

constexpr int32_t kMinWordyLetters = 250;

bool IsSplitPicture(const NupaLArea& area, const NupaLFramed& frame) {
  // A picture that already fills its frame has nothing around it to gather.
  const bool fillsFrame = SidesLineUp(area.Box(), frame.Box(), kFrameEdgeLimit) &&
                          TopAndBottomLineUp(area.Box(), frame.Box(), kFrameEdgeLimit);
  return area.IsPicture() && !area.m_shape.IsRegular() && !fillsFrame;
}

bool IsBodyText(const NupaNodePtr& node) {
  // A column is judged by its surface, everything else by the test for large text areas.
  return node.Is<NupaLColumn>() ? ShapeSurface(node->m_shape) > kMaxColumnSurface : IsLargeTextArea(node);
}

// Grows a region from the picture's box, for as long as it meets no body text.
class PictureRegion {
 public:
  PictureRegion(NupaNodeShapeObject& shapes, const tagRECT& pictureBox)
      : m_shapes(shapes), m_taken(shapes), m_pictureBox(pictureBox), m_region(pictureBox) {}

  // False when the picture is to be left alone.
  bool Grow() {
    for (Pass pass = Pass::Grown; pass != Pass::Stable;) {
      if (!CollectMembers()) return false;
      pass = Rebuild();
      if (pass == Pass::Refused) return false;
    }
    // The members are those of the last CollectMembers pass. None means that the index holds
    // nothing but rule lines, if anything, in that place.
    if (m_members.empty()) return false;
    CollectRuleLines();
    return true;
  }

  // Returns what went into the frame.
  const NodeList& MakeFrameIn(NupaLFramed& parent) {
    // The old entries leave the index before the new frame enters it, or the same content would be
    // found twice.
    m_taken.RemoveFromList();
    const Ref<NupaLFramed> frame = AddIndexedFrame(parent, m_shapes, m_region.boundingRect);
    frame->m_frameTypeFlags = LFT_SplitedPic;
    frame->AddFrames(m_members);
    return m_members;
  }

 private:
  enum class Pass { Refused, Grown, Stable };

  NupaNodeShapeObject::Positions ObjectsInRegion() {
    NupaNodeShapeObject::Positions hits = EntriesWithRectIn(m_shapes, m_region.boundingRect);
    std::erase_if(hits, [](const NupaNodeShapeObject::Position& hit) { return hit->node.Is(NodeType::RuleLine); });
    return hits;
  }

  bool HangsOutTooFar(const NupaNodePtr& node) const {
    if (!node.Is<NupaLArea>() || IsPictureArea(node)) return false;
    // Measures the part of a text area that lies outside the region. An area with 3,000,000 square
    // twips outside is tolerated with 249 letters, but with 250 the limit drops to 500,000 and it
    // is refused.
    NupaShape outside = node->m_shape;
    outside.SubtractAllRects(m_region);
    return ShapeSurface(outside) >
           (node->m_charNumber >= kMinWordyLetters ? kMaxWordyOutsideSurface : kMaxOutsideSurface);
  }

  void Absorb(const NupaNode& node) {
    if (!node.m_shape.rects.empty()) m_region.AppendRects(node.m_shape);
  }

  bool CollectMembers() {
    // Each pass starts from the full box, so that gaps between the collected rectangles do not
    // count as outside.
    m_region = NupaShape(m_region.boundingRect);
    m_members.clear();
    for (const NupaNodeShapeObject::Position& hit : ObjectsInRegion()) {
      m_taken.Take(hit);
      m_members.push_back(hit->node);
      // What lies within the picture's own box is a member whatever it holds, even body text, and
      // cannot widen the region.
      if (CoversEveryRect(m_pictureBox, hit->node->m_shape)) continue;
      if (IsBodyText(hit->node) || HangsOutTooFar(hit->node)) return false;
      Absorb(*hit->node);
    }
    return true;
  }

  // Forms the region anew from what its box now reaches.
  Pass Rebuild() {
    const NupaNodeShapeObject::Positions hits = ObjectsInRegion();
    m_region = {};
    Pass pass = Pass::Stable;
    for (const NupaNodeShapeObject::Position& hit : hits) {
      if (!CoversEveryRect(m_pictureBox, hit->node->m_shape)) {
        const bool isNew = !m_taken.Holds(hit);
        if (IsBodyText(hit->node) || (isNew && HangsOutTooFar(hit->node))) return Pass::Refused;
        // Only an entry that CollectMembers has not yet taken calls for another round.
        if (isNew) pass = Pass::Grown;
      }
      // Objects within the picture's box are absorbed here too, because this region starts out
      // empty and not from a box.
      Absorb(*hit->node);
    }
    return pass;
  }

  void CollectRuleLines() {
    m_region = NupaShape(m_region.boundingRect);
    for (const NupaNodeShapeObject::Position& hit : EntriesWithRectIn(m_shapes, m_region.boundingRect)) {
      // Lines must lie wholly inside the settled box. They never widen it, so a long line across
      // the page cannot pull in its surroundings.
      if (!hit->node.Is(NodeType::RuleLine) || !CoversEveryRect(m_region, hit->node->m_shape)) continue;
      m_taken.Take(hit);
      m_members.push_back(hit->node);
    }
  }

  NupaNodeShapeObject& m_shapes;
  TakenEntries m_taken;
  const NupaShape m_pictureBox;
  NupaShape m_region;
  NodeList m_members;
};

// True as soon as an area has left the frame, which may change the outcome for the pictures before it.
bool ScanPictures(NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(frame.m_list)) {
    if (!IsSplitPicture(*area, frame)) continue;
    PictureRegion region(shapes, area->Box());
    if (region.Grow() && !NodesOf<NupaLArea>(region.MakeFrameIn(frame)).empty()) return true;
  }
  return false;
}

}  // namespace

void DetectSplitPictures(NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  // Each repeat has moved at least one area out of the frame and adds only frames to it, so the
  // areas run out and the loop ends.
  while (ScanPictures(frame, shapes)) {
  }
}
