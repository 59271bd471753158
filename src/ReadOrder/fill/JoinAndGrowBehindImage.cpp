#include "ReadOrder/fill/JoinAndGrowBehindImage.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "ReadOrder/shared/ShapeGrowth.h"

namespace {

constexpr int32_t kReach = 10;  // twips

bool IsJoinablePicture(const NupaLArea& area) { return area.IsPicture() || area.HasMark(LAT_PictureLike); }

// What a join changes: the seed's picture and zone take the joined outline, and an area taken in leaves with its zone.
// An area that lacks either is left alone there, though it still bridges.
bool HasPictureAndZone(const NupaLArea& area) { return area.m_pZone && FindFirstNodeOfType(area, NodeType::Picture); }

// Only the picture's outline of an area taken in survives, so an area with text is never taken in. It still grows and
// bridges like any other. Nor is an area taken in twice: a seed whose outline had no surface keeps its first entry in
// the index when it grows, so that it can stand there more than once, and once taken in it has neither picture nor
// zone.
bool CanBeTakenIn(const NupaLArea& area) {
  return HasPictureAndZone(area) && !FindFirstNodeOfType(area, NodeType::TextLine);
}

// The box widened on every side by the shape's own edge rules: a rectangle of no height keeps its left and right edges
// while the box widens, so that only the box reaches further sideways.
NupaShape ProbeAround(const tagRECT& box) {
  NupaShape probe(box);
  probe.ExtendLeft(kReach);
  probe.ExtendRight(kReach);
  probe.ExtendTop(kReach);
  probe.ExtendBottom(kReach);
  return probe;
}

// A seed is a picture that something overlaps. It takes in the seeds and the loose pictures that it reaches.
class PictureJoin {
 public:
  explicit PictureJoin(const NupaLFramed& frame) : m_index(frame.m_shape) {
    NodeList loose;
    for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(CollectContent(frame, {NodeType::Area, NodeType::Frame}))) {
      if (!IsJoinablePicture(*area)) continue;
      if (area->HasMark(LAT_OverlappedImage)) {
        m_seeds.push_back(area);
      } else if (!area->FindAncestorOfType(NodeType::MultiColumn)) {
        loose.push_back(area);
      }
    }
    m_index.AddNodes(m_seeds, NupaNodeShapeObject::Tag::First);
    m_index.AddNodes(loose);
    m_index.Build();
  }

  // False when no seed has anything left to do. A seed that was passed over may reach one that has grown since.
  bool JoinNext() {
    for (const Ref<NupaLArea>& seed : NodesOf<NupaLArea>(m_seeds)) {
      tagRECT region = RegionReachedFrom(seed->Box());
      if (IsVoidRect(region) && seed->m_shape.rects.size() != 1) region = seed->Box();
      if (IsVoidRect(region) || !HasPictureAndZone(*seed) || !Absorb(seed, region)) continue;
      return true;
    }
    return false;
  }

 private:
  // Zeroed when the box reaches nothing beyond itself.
  tagRECT RegionReachedFrom(const tagRECT& box) {
    tagRECT region;
    NupaShape probe = ProbeAround(box);
    NupaNodeShapeObject::Positions hits;
    while (GrowShapeByOverlaps(m_index, probe, hits) && hits.size() > 1) {
      const tagRECT previous = std::exchange(region, {});
      for (const auto& hit : hits) region = UnionFromZero(region, hit->shape.boundingRect);
      // The probe grows over the areas' own outlines, the region over their outer ones: an area drawn beyond its outer
      // outline (a negative distance from text) grows the probe on every pass while the region stays the same.
      if (region == previous) break;
      probe = ProbeAround(region);
    }
    return region;
  }

  // The seed's outline becomes the box of what the region overlaps, the seed among them. A seed whose own outline has
  // no surface is not among them: it stays a seed, and its box is not part of the join. False when nothing changed.
  bool Absorb(const Ref<NupaLArea>& seed, const tagRECT& region) {
    NupaShape& picture = FindFirstNodeOfType(*seed, NodeType::Picture)->m_shape;
    tagRECT joined = kUnsetRect;
    bool tookIn = false;
    for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(CollectOverlappingNodes(m_index, NupaShape(region)))) {
      const bool takenIn = area != seed;
      if (takenIn && !CanBeTakenIn(*area)) continue;
      if (takenIn) picture.AppendRects(FindFirstNodeOfType(*area, NodeType::Picture)->m_shape);
      joined = UnionOfSetBoxes(joined, area->Box());
      Withdraw(area);
      if (!takenIn) continue;
      DiscardNode(area->m_pZone);
      DiscardNode(area);
      tookIn = true;
    }
    // A seed that took nothing in keeps its own box, so that it and its zone keep an outline.
    if (IsVoidRect(joined)) joined = seed->Box();
    // One that took nothing in and is still a seed would reach the same again on every walk.
    if (!tookIn && ContainsNode(m_seeds, seed) && seed->m_shape == NupaShape(joined)) return false;

    seed->m_shape = seed->m_pZone->m_shape = NupaShape(joined);
    picture = NupaShape(picture.boundingRect);
    m_index.AddNodes({seed});
    m_index.Build();
    return true;
  }

  void Withdraw(const NupaNodePtr& area) {
    EraseNode(m_seeds, area);
    m_index.RemoveNode(area);
  }

  NodeList m_seeds;
  NupaNodeShapeObject m_index;
};

}  // namespace

void JoinAndGrowBehindImage(const Ref<NupaLFramed>& frame) {
  if (!frame) return;
  PictureJoin join(*frame);
  while (join.JoinNext()) {
  }
}
