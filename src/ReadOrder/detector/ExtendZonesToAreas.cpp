/*
 * Widens zones made of several rectangles, using an index of all zones and set-aside nodes to see
 * what is in the way. A zone becomes its whole box when nothing else overlaps that box and its
 * area covers it; otherwise its rectangles are widened one side at a time. Each change goes back
 * into the index before the next zone is tried, so the order of the zones can affect the result.
 */
#include "ReadOrder/detector/ExtendZonesToAreas.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/UnionShapeOfNodes.h"

namespace {

using Entry = NupaNodeShapeObject::Entry;

constexpr size_t kMaxObjects = 100;
constexpr auto kPageZone = NupaNodeShapeObject::Tag::First;
constexpr auto kSetAside = NupaNodeShapeObject::Tag::Second;

tagRECT OccupiedBox(const NodeList& zones, const NodeList& setAside) {
  // A page with neither zones nor set-aside nodes gives a void box, which is replaced by the
  // unbounded one.
  const tagRECT box = UnionOfSetBoxes(UnionOfBoxes(zones), UnionOfBoxes(setAside));
  return IsVoidRect(box) ? NupaNodeShapeObject::kUnbounded : box;
}

// As wide as both the zone's box and the area's rectangles beside it allow.
tagRECT WidestWithin(const tagRECT& rect, const tagRECT& zoneBox, const NupaShape& area) {
  // Starts from the zone's full width, and each band of the area beside the rectangle narrows it.
  // For a box from 0 to 1000 and bands of 50 to 900 and 80 to 950, the result is 80 to 900. The
  // early end of the loop relies on bands that run from top to bottom.
  tagRECT widest{zoneBox.left, rect.top, zoneBox.right, rect.bottom};
  for (const tagRECT& band : area.rects) {
    if (band.bottom <= rect.top) continue;
    widest.left = std::max(widest.left, band.left);
    widest.right = std::min(widest.right, band.right);
    if (band.bottom >= rect.bottom) break;
  }
  return widest;
}

// A side is widened in full or not at all.
bool WidenRects(NupaPZone& zone, const NupaNodeShapeObject& objects, const Entry& entry) {
  // The copy gives every rectangle the same original box to aim for, and shows afterwards whether
  // anything changed.
  const NupaShape before = zone.m_shape;
  for (size_t index = 0; index < before.rects.size(); ++index) {
    tagRECT& rect = zone.m_shape.rects[index];
    const tagRECT widest = WidestWithin(rect, before.boundingRect, zone.m_pArea->m_shape);
    const NeighbourGaps gaps = objects.GapsOf(entry, index);
    // A rectangle that starts at 300 and could reach 100 moves there when the gap is at least 200.
    // With a gap of 150 it stays at 300.
    if (widest.left < rect.left && rect.left - widest.left <= gaps.left) rect.left = widest.left;
    if (widest.right > rect.right && widest.right - rect.right <= gaps.right) rect.right = widest.right;
  }
  if (zone.m_shape == before) return false;
  zone.m_shape.UpdateBoundingRect();
  OptimizeShape(zone.m_shape);
  return true;
}

bool ExtendZone(NupaPZone& zone, NupaNodeShapeObject& objects, const Entry& entry) {
  // Both ways of widening read the zone's area, so it must be there. A shape with a single
  // rectangle has no steps to fill.
  if (zone.m_Origin == L_ZO_USER || zone.m_shape.rects.size() < 2 || IsVoidRect(zone.Box()) || !zone.m_pArea) {
    return false;
  }
  const NupaShape box(zone.Box());
  // The index holds the zone itself too, so a single hit means that nothing else touches the box.
  const bool isAlone = objects.FindOverlapping(box, NupaNodeShapeObject::OverlapTest::Rectangles).size() == 1;
  if (!isAlone || !Covers(zone.m_pArea->m_shape, zone.Box())) return WidenRects(zone, objects, entry);
  zone.m_shape = box;
  return true;
}

}  // namespace

void ExtendZonesToAreas(CROD& rod) {
  const NodeList zones = CollectNodesOfType(*rod.m_physPage, NodeType::PZone);
  NupaNodeShapeObject objects(OccupiedBox(zones, rod.m_ignoreZones));
  objects.AddNodes(zones, kPageZone);
  objects.AddNodes(rod.m_ignoreZones, kSetAside);
  // Zones and set-aside nodes count together. The limit also bounds the work below, which rebuilds
  // the index after each change.
  if (objects.size() > kMaxObjects) return;

  objects.Build();
  for (Entry& entry : objects) {
    if (entry.tag != kPageZone || !ExtendZone(*entry.node.As<NupaPZone>(), objects, entry)) continue;
    // The entry keeps a shape of its own. Without this update and the rebuild, later zones would
    // be measured against the old outline.
    entry.shape = entry.node->m_shape;
    objects.Build();
  }
}
