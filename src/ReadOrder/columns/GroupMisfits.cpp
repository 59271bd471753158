/*
 * Judges whether a member of a column group belongs there, from the free space around it.
 * MeasurePlacement compares the distance to the next member with the distance to the nearest thing
 * of any kind; a much shorter second distance means that something foreign stands between.
 * IsGroupMisfit then picks the rule by the member's line count and by whether its free space
 * reaches the group's edges, with stricter factors for longer text.
 */
#include "ReadOrder/columns/GroupMisfits.h"

#include <cstdlib>

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLColumn.h"

namespace {

constexpr int32_t kEdgeTolerance = 100;  // twips
constexpr int32_t kWideGap = 300;        // twips
constexpr size_t kMaxHeadingLines = 4;
constexpr size_t kMaxShortBlockLines = 2;
// One distance is clearly, or far, greater than another from these factors on.
constexpr int kClearly = 2;
constexpr int kFar = 10;

// The room on one side of a member, above or below it.
struct Room {
  int64_t toMember = 0;    // or to the edge of the multi-column
  int64_t toAnything = 0;  // to the nearest rectangle, in the group or not
  bool isEnd = false;      // of the group

  // Something foreign stands before the next member.
  bool IsCutOff(int factor = 1) const { return toMember > factor * toAnything; }
  bool IsWide() const { return std::min(toMember, toAnything) >= kWideGap; }
};

struct Placement {
  Room above;
  Room below;
  bool reachesLeft = false;  // its free space reaches the group's edge
  bool reachesRight = false;
  bool isHeading = false;
};

bool IsFlushWith(const tagRECT& box, const tagRECT& group) {
  return std::abs(group.left - box.left) < kEdgeTolerance && std::abs(group.right - box.right) < kEdgeTolerance;
}

// The neighbouring columns start below it, and not much before the next member does.
bool EndsAboveNeighbours(const tagRECT& box, const Room& below, const GroupSurroundings& around) {
  // Stays at this value when both neighbours are void, and the result is then false. Example: the
  // box ends at 1000, the neighbours start at 1250 and 1400, the next member at 1300. The distance
  // is 250, at least 300 - 100, so the box ends above its neighbours. A neighbour that starts
  // higher than the box ends makes the distance negative and rules this out.
  int32_t distance = kMaxCoordinate;
  for (const tagRECT& neighbour : {around.leftColumn, around.rightGroup}) {
    if (!IsVoidRect(neighbour)) distance = std::min(distance, neighbour.top - box.bottom);
  }
  return distance > 0 && distance != kMaxCoordinate && distance >= below.toMember - kEdgeTolerance;
}

Placement MeasurePlacement(const GroupMember& member, size_t lineCount, const GroupSurroundings& around,
                           NupaNodeShapeObject& shapes) {
  const auto entry = shapes.Find(member.node);
  const NeighbourGaps gaps = entry == shapes.end() ? NeighbourGaps{} : shapes.GapsAround(*entry);
  // An overlap counts as no room. The 64 bits keep the multiplication by a factor in IsCutOff from
  // overflowing.
  const auto room = [](int32_t gap) { return int64_t{std::max(gap, 0)}; };
  const tagRECT& box = member.node->Box();
  // At either end of the group the edge of the multi-column stands in for the missing member.
  const int32_t ceiling = member.above ? member.above->Box().bottom : around.multiColumn.top;
  const int32_t floor = member.below ? member.below->Box().top : around.multiColumn.bottom;

  Placement place;
  place.above = {box.top - ceiling, room(gaps.up), !member.above};
  place.below = {floor - box.bottom, room(gaps.down), !member.below};
  place.reachesLeft = box.left - room(gaps.left) <= around.group.left + kEdgeTolerance;
  place.reachesRight = box.right + room(gaps.right) + kEdgeTolerance >= around.group.right;
  place.isHeading = lineCount <= kMaxHeadingLines && EndsAboveNeighbours(box, place.below, around);
  return place;
}

bool IsShortMisfit(const Placement& place) {
  const Room& above = place.above;
  const Room& below = place.below;
  if (place.isHeading) return true;
  // Blocked on one side, a short block goes if it is cut off above or below; blocked on both, it
  // goes in any case.
  if (!place.reachesLeft || !place.reachesRight) {
    return above.IsCutOff() || below.IsCutOff() || (!place.reachesLeft && !place.reachesRight);
  }
  // When it is cut off only below, the foreign thing there must be clearly nearer than whatever is
  // above: 500 above against 200 below is a misfit (500 > 400), 350 against 200 is not.
  if (below.IsCutOff()) return above.IsCutOff() || above.toAnything > kClearly * below.toAnything;
  if (!above.IsCutOff()) return false;
  return (above.IsCutOff(kClearly) && below.isEnd) || below.toAnything > kClearly * above.toAnything;
}

// For a longer text that something at its left keeps from the group's edge.
bool IsIndentedMisfit(const Placement& place, bool nextIsFlush) {
  const Room& above = place.above;
  const Room& below = place.below;
  if (above.IsWide() && (below.IsWide() || !nextIsFlush)) return true;
  if (place.isHeading || (below.IsWide() && above.isEnd)) return true;
  if (above.IsCutOff(kClearly) && below.IsCutOff(kClearly) && std::min(above.toMember, below.toMember) >= kWideGap) {
    return true;
  }
  if (below.IsCutOff()) {
    if (below.IsCutOff(kFar) && below.toMember >= kWideGap && above.isEnd) return true;
    // The same comparison as for short blocks, but at factor 10, and the member above must be at
    // least 100 twips away.
    return above.toAnything > kFar * below.toAnything && above.toMember >= kEdgeTolerance;
  }
  if (!above.IsCutOff()) return false;
  if (above.IsCutOff(kFar) && below.isEnd) return true;
  return below.toAnything > kFar * above.toAnything && below.toMember >= kEdgeTolerance;
}

bool StartsWithInset(const NupaNodePtr& node) {
  const NupaLColumn* column = node->As<NupaLColumn>();
  // For a column the first area decides, otherwise the node itself; a node that is no area gives
  // false.
  const Ref<NupaLArea> area = (column && !column->m_areas.empty() ? column->m_areas.front() : node).As<NupaLArea>();
  return area && area->HasMark(LAT_Inset);
}

}  // namespace

bool IsGroupMisfit(const GroupMember& member, const GroupSurroundings& around, NupaNodeShapeObject& shapes) {
  if (member.node.Is(NodeType::RuleLine)) return false;
  const size_t lineCount = CollectNodesOfType(*member.node, NodeType::TextLine).size();
  const Placement place = MeasurePlacement(member, lineCount, around, shapes);

  // A member as wide as the group can leave only as a heading. This test precedes the line count,
  // so it covers short blocks too.
  if (IsFlushWith(member.node->Box(), around.group)) return place.isHeading;
  if (lineCount <= kMaxShortBlockLines) return IsShortMisfit(place);
  if (place.reachesLeft) return place.isHeading && place.reachesRight;
  // Free space that reaches neither edge of the group makes a longer text a misfit without further
  // measuring.
  if (!place.reachesRight) return true;
  const bool nextIsFlush = member.below && IsFlushWith(member.below->Box(), around.group);
  return !StartsWithInset(member.node) && IsIndentedMisfit(place, nextIsFlush);
}
