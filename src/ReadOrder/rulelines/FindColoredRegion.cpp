/*
 * Grows a seed shape in two alternating steps: it takes in what the shape overlaps until its box
 * stops growing, then joins the nearest coloured object less than 500 twips away and grows again.
 * Entries are first tagged by whether they may be joined at all, and a join that fails takes that
 * tag away. The tags live in the caller's list, and on success they are overwritten with the
 * outcome.
 */
#include "ReadOrder/rulelines/FindColoredRegion.h"

#include <map>
#include <optional>

#include "Nupa/base/NupaNode.h"
#include "ReadOrder/rulelines/CColoredFrameClassifier.h"

namespace {

using Position = NupaNodeShapeObject::Position;
using Tag = NupaNodeShapeObject::Tag;

constexpr Tag kMayJoin = Tag::First;
constexpr Tag kMayNotJoin = Tag::Second;
constexpr int64_t kReach = 500;  // twips

// Nothing for boxes that touch.
std::optional<int64_t> SquaredGap(const tagRECT& a, const tagRECT& b) {
  // Counted in 64 bits, because the squares of large coordinates do not fit in 32. Boxes that are
  // 300 apart across and 400 down give 90,000 + 160,000 = 250,000, which is just not below the
  // square of kReach.
  const int64_t across = std::max(int64_t{a.left} - b.right, int64_t{b.left} - a.right);
  const int64_t down = std::max(int64_t{a.top} - b.bottom, int64_t{b.top} - a.bottom);
  if (across <= 0 && down <= 0) return std::nullopt;
  if (OverlapsVertically(a, b)) return across * across;
  if (OverlapsHorizontally(a, b)) return down * down;
  if (across < 0 || down < 0) return std::nullopt;
  return across * across + down * down;
}

class RegionSearch {
 public:
  RegionSearch(NupaNodeShapeObject& shapes, const CNodeClassifier& classifier)
      : m_shapes(shapes), m_classifier(classifier) {}

  NupaNodeShapeObject::Positions Overlapping(const NupaShape& region) {
    return m_shapes.FindOverlapping(region, NupaNodeShapeObject::OverlapTest::Rectangles);
  }

  // By whether the box around the region and the entry is free of refused objects.
  void TagEntries(const NupaShape& region) {
    for (NupaNodeShapeObject::Entry& entry : m_shapes) {
      NupaShape joined = region;
      joined.AddRect(entry.node->Box());
      // Reduced to one box, so that a refused object standing between the region and the entry
      // also counts against the entry. The copy is dropped after the test.
      joined = NupaShape(joined.boundingRect);
      const bool mayJoin =
          m_classifier.Accept(entry.node) && !m_classifier.IsNeutral(entry.node) && AcceptOverlappingObjects(joined);
      entry.tag = mayJoin ? kMayJoin : kMayNotJoin;
    }
  }

  std::optional<NupaShape> MergeNearColoredObjects(const NupaShape& seed) {
    std::optional<NupaShape> region = GrowColoredRegion(seed);
    while (region) {
      const std::optional<NupaShape> larger = JoinNearest(*region);
      if (!larger) break;
      // The joined shape may have been tested as two rectangles. Here it goes through again as one
      // box, so a refused object between them shows up and ends the whole search with nothing.
      region = GrowColoredRegion(*larger);
    }
    return region;
  }

 private:
  bool AcceptOverlappingObjects(NupaShape& region) {
    // The hits are those of the region as it came in. What the added boxes reach in turn is left
    // to the next round of the caller.
    for (const Position& hit : Overlapping(region)) {
      if (!m_classifier.Accept(hit->node)) return false;
      if (!m_classifier.IsNeutral(hit->node)) region.AddRect(hit->node->Box());
    }
    return true;
  }

  // To a box that nothing sticks out of.
  std::optional<NupaShape> GrowColoredRegion(NupaShape region) {
    for (;;) {
      const tagRECT before = region.boundingRect;
      if (!AcceptOverlappingObjects(region)) return std::nullopt;
      region = NupaShape(region.boundingRect);
      // Neutral objects widen the region here too, since nothing may stick out of the box.
      // Whatever the wider box meets is tested at the start of the next round.
      for (const Position& hit : Overlapping(region)) region.AddRect(hit->node->Box());
      region = NupaShape(region.boundingRect);
      if (Contains(before, region.boundingRect)) return region;
    }
  }

  // Of those at the same distance only the first counts.
  std::map<int64_t, Position> ColoredObjectsNear(const tagRECT& box) {
    std::map<int64_t, Position> nearby;
    for (Position entry = m_shapes.begin(); entry != m_shapes.end(); ++entry) {
      const NupaNodePtr& node = entry->node;
      // A box never set adds nothing to the region, so joining it would start over with the same region forever.
      if (entry->tag != kMayJoin || IsVoidRect(node->Box())) continue;
      if (!m_classifier.IsColored(node) || m_classifier.IsNeutral(node)) continue;
      const std::optional<int64_t> gap = SquaredGap(box, node->Box());
      if (gap && *gap < kReach * kReach) nearby.emplace(*gap, entry);
    }
    return nearby;
  }

  std::optional<NupaShape> JoinNearest(const NupaShape& region) {
    for (const auto& [gap, entry] : ColoredObjectsNear(region.boundingRect)) {
      // An object already inside would give the same region back, and the merging would never end.
      if (Contains(region.boundingRect, entry->node->Box())) continue;
      NupaShape joined = region;
      joined.AddRect(entry->node->Box());
      if (std::optional<NupaShape> grown = GrowColoredRegion(joined)) return grown;
      // The region only gets larger, so an object that cannot be joined now is not tried again.
      entry->tag = kMayNotJoin;
    }
    return std::nullopt;
  }

  NupaNodeShapeObject& m_shapes;
  const CNodeClassifier& m_classifier;
};

}  // namespace

bool FindColoredRegion(NupaNodeShapeObject& shapes, const CNodeClassifier& classifier, NupaShape& region,
                       NupaNodeShapeObject::Positions& found) {
  // Cleared first, so that a failure leaves the list empty. The tags are overwritten in either
  // case.
  found.clear();
  RegionSearch search(shapes, classifier);
  search.TagEntries(region);
  const std::optional<NupaShape> grown = search.MergeNearColoredObjects(region);
  if (!grown) return false;

  region = *grown;
  found = search.Overlapping(region);
  // The search used the tags for its own purpose, so all are reset before the entries found are
  // marked.
  for (NupaNodeShapeObject::Entry& entry : shapes) entry.tag = Tag::Second;
  for (const Position& entry : found) entry->tag = Tag::First;
  return true;
}
