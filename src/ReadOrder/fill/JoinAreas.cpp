/*
 * The children of each column are walked in order, and each area is tried against the one before
 * it. TryJoin runs the tests on type, lines, text and obstacles, and only when all hold does the
 * upper area take over the lower one's content, zone and place in the text chain. The page's area
 * list and the obstacle index are updated with every join, because the next pair is tested against
 * them. The zones are merged only once the column has been walked, and inner frames follow by
 * recursion.
 */
#include "ReadOrder/fill/JoinAreas.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/fill/FillGaps.h"
#include "Util/FormatterSettingImpl.h"

namespace {

constexpr size_t kMaxColumns = 50;
constexpr int32_t kMaxFontSizeDifference = 1000;  // hundredths of a point

// In twips.
constexpr int32_t kMinSharedEdge = 1441;
constexpr int32_t kMaxOriginalGap = 2880;
constexpr int32_t kZoneEdgeTolerance = 12000;

// The joined zone is made of both zones, so an area without one stays on its own.
bool IsOpenText(const NupaLArea& area, const _LS_LINEATTR& facingLine) {
  // Side lines rule an area out altogether, but above and below only the line facing the other
  // area counts. An upper area with a line along its top can still be joined.
  const _LS_BORDER& border = area.m_border;
  return (area.m_zoneType == L_ZONE_TEXT || area.m_zoneType == L_ZONE_NUMBERED_TEXT) && area.m_pZone &&
         !area.m_shape.rects.empty() && border.left.type == L_LINE_NONE && border.right.type == L_LINE_NONE &&
         facingLine.type == L_LINE_NONE;
}

// The IsOpenText tests must come first: they guarantee the rectangles that back() and front()
// read. Only the two facing rectangles are compared, so last and first rectangles from 0 to 3000
// and from 1600 to 5000 share 1400 twips and are too far apart.
bool LookLikeOneBlock(const NupaLArea& upper, const NupaLArea& lower) {
  return IsOpenText(upper, upper.m_border.bottom) && IsOpenText(lower, lower.m_border.top) &&
         HorizontalOverlap(upper.m_shape.rects.back(), lower.m_shape.rects.front()) >= kMinSharedEdge &&
         EffectiveBackground(upper) == EffectiveBackground(lower);
}

bool IsDetectedBodyText(const NupaLArea& area) {
  return area.m_zoneOrigin != L_ZO_TEMPLATE && area.m_zoneOrigin != L_ZO_USER && !area.HasMark(LAT_PictureLike) &&
         (area.m_sign & (SGN_NoJoin | SGN_HeaderORFooter)) == 0;
}

// The gap is measured between the original outlines, while the present boxes must meet exactly.
// With original edges at 5000 and 7000 the gap of 2000 passes; with the lower one at 8000 it is
// 3000 and fails. Both zones are read without a test, so LookLikeOneBlock has to have passed
// before.
bool ReadAsOneText(const NupaLArea& upper, const NupaLArea& lower, const RodParameters& parameters) {
  const int32_t originalGap = lower.m_OShape.boundingRect.top - upper.m_OShape.boundingRect.bottom;
  return IsDetectedBodyText(upper) && IsDetectedBodyText(lower) &&
         upper.m_pZone->m_language == lower.m_pZone->m_language &&
         upper.m_pZone->m_txtDirection == lower.m_pZone->m_txtDirection && originalGap >= 0 &&
         originalGap <= kMaxOriginalGap && lower.Box().top == upper.Box().bottom &&
         (parameters.joinAreaOnFontSizeDiff ||
          std::abs(upper.m_mostFontSize - lower.m_mostFontSize) <= kMaxFontSizeDifference);
}

// Areas enter by way of the page's zones, while ignored zones stand in the index as themselves.
NupaNodeShapeObject IndexObstacles(const CROD& rod) {
  NupaNodeShapeObject obstacles;
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(rod.m_physPage->m_list)) obstacles.AddNodes({zone->m_pArea});
  obstacles.AddNodes(rod.m_ignoreZones);
  return obstacles;
}

// False also for an area whose zone is not on the page.
bool NothingStandsBetween(NupaNodeShapeObject& obstacles, const NupaNodePtr& upper, const NupaNodePtr& lower) {
  const auto upperEntry = obstacles.Find(upper);
  const auto lowerEntry = obstacles.Find(lower);
  if (upperEntry == obstacles.end() || lowerEntry == obstacles.end()) return false;
  const tagRECT& upperBox = upperEntry->shape.boundingRect;
  const tagRECT& lowerBox = lowerEntry->shape.boundingRect;
  if (!OverlapsHorizontally(upperBox, lowerBox)) return true;

  // Both ends count. Between an upper area ending at 1000 and a lower one starting at 1400, an
  // obstacle from 1100 to 1300 blocks the join, and so does one that merely begins at 1000. It
  // must also share some width with both areas.
  const auto liesInGap = [&](int32_t y) {
    return std::min(upperBox.bottom, lowerBox.bottom) <= y && y <= std::max(upperBox.top, lowerBox.top);
  };
  return std::none_of(obstacles.begin(), obstacles.end(), [&](const NupaNodeShapeObject::Entry& other) {
    const tagRECT& box = other.shape.boundingRect;
    return other.node != upper && other.node != lower && OverlapsHorizontally(box, upperBox) &&
           OverlapsHorizontally(box, lowerBox) && (liesInGap(box.top) || liesInGap(box.bottom));
  });
}

// The upper shape is passed by value, so a join that is turned down later leaves the area's own
// outline untouched.
NupaShape Chained(NupaShape upper, const NupaShape& lower) {
  upper.AppendRects(lower);
  upper.NormalizeRects();
  OptimizeShape(upper);
  return upper;
}

bool IsJoinShapeFree(const CROD& rod, const NupaShape& zoneShape, const NupaLArea& upper, const NupaLArea& lower) {
  return std::none_of(rod.m_textAreas.begin(), rod.m_textAreas.end(), [&](const NupaNodePtr& other) {
    // Lying within the bounding box is not enough to block the join: an area in a notch of the
    // outline overlaps none of its rectangles and may stay there.
    return other != &upper && other != &lower && Contains(zoneShape.boundingRect, other->Box()) &&
           AnyRectsOverlap(other->GetShapeByKind(ShapeKind::Layout), zoneShape);
  });
}

// Nothing when an ignored zone cuts it apart or another area lies in it.
std::optional<NupaShape> JoinedZoneShape(const CROD& rod, const NupaLArea& upper, const NupaLArea& lower) {
  NupaShape shape = Chained(upper.m_pZone->m_shape, lower.m_pZone->m_shape);
  for (const Ref<NupaPZone>& ignored : NodesOf<NupaPZone>(rod.m_ignoreZones)) {
    shape.SubtractAllRects(ignored->m_shape, Subtraction::Free);
  }
  if (shape.SplitIntoConnectedShapes(false).size() > 1 || !IsJoinShapeFree(rod, shape, upper, lower)) {
    return std::nullopt;
  }
  return shape;
}

// No link is left that leads to the lower area.
void TakeOverTextChain(NupaLArea& upper, NupaLArea& lower) {
  // Both links are taken out first, so the lower area points nowhere while its neighbours are
  // rewired.
  const Ref<NupaLArea> before = std::exchange(lower.m_prevArea, nullptr);
  const Ref<NupaLArea> after = std::exchange(lower.m_nextArea, nullptr);
  // If the lower area follows the upper one, this briefly links the upper area to itself; the last
  // line then replaces that link with what came after the lower area.
  if (before && before->m_nextArea == &lower) before->m_nextArea = &upper;
  // If the lower area came before the upper one in the chain, the upper one inherits its
  // predecessor and keeps its own successor.
  if (after && after->m_prevArea == &lower) after->m_prevArea = after == &upper ? before : Ref<NupaLArea>(&upper);
  if (after != &upper) upper.m_nextArea = after;
}

void Join(NupaLArea& upper, NupaLArea& lower, const NupaShape& zoneShape) {
  MoveNodesToParent(lower.m_list, upper);
  lower.m_secondList.clear();
  lower.m_pZone->m_pArea.reset();
  // The lower zone is only noted here. It stays on the page until RebuildJoinedZoneShapes merges
  // the zones of the whole column.
  upper.m_pZoneList.push_back(lower.m_pZone);

  upper.m_shape = Chained(upper.m_shape, lower.m_shape);
  // The original outline grows as well, so the gap to the next area is measured from the end of
  // the joined text.
  upper.m_OShape.AppendRects(lower.m_OShape);
  upper.m_pZone->m_shape = zoneShape;
  ClipZoneToArea(upper);

  TakeOverTextChain(upper, lower);
  RemoveFromParent(&lower);
}

bool TryJoin(CROD& rod, NupaNodeShapeObject& obstacles, const Ref<NupaLArea>& upper, const Ref<NupaLArea>& lower) {
  const RodParameters& parameters = rod.m_setting->m_rod;
  // The order matters: this test makes sure of the zones and rectangles that the following ones
  // read without checking.
  if (!LookLikeOneBlock(*upper, *lower)) return false;
  if (parameters.joinAreaStrict && !ReadAsOneText(*upper, *lower, parameters)) return false;
  if (!NothingStandsBetween(obstacles, upper, lower)) return false;
  const std::optional<NupaShape> zoneShape = JoinedZoneShape(rod, *upper, *lower);
  if (!zoneShape) return false;

  Join(*upper, *lower, *zoneShape);
  EraseNode(rod.m_textAreas, lower);
  // The upper area is taken out and added again so that its entry has the joined outline when the
  // next pair is tested.
  obstacles.RemoveNode(upper);
  obstacles.RemoveNode(lower);
  obstacles.AddNodes({upper});
  return true;
}

// Moves the steps of a zone's outline outwards onto one line, as far as the other zones leave room.
void StraightenZoneShape(const CROD& rod, const Ref<NupaPZone>& zone) {
  const tagRECT page = PageRect(rod.m_logPage->m_PageSize);
  // A page without a size sets no bounds, so only the other zones limit the edges.
  NupaNodeShapeObject zones(IsEmptyRect(page) ? NupaNodeShapeObject::kUnbounded : page);
  zones.AddNodes(ToNodeList(NodesOf<NupaPZone>(rod.m_physPage->m_list)));
  zones.AddNodes(rod.m_ignoreZones);
  zones.Build();

  NupaShape& shape = zone->m_shape;
  if (const auto entry = zones.Find(zone); entry != zones.end()) {
    std::vector<int32_t> leftRoom;
    std::vector<int32_t> rightRoom;
    // The room is gathered for each record of the zone, so a step beside a close neighbour is
    // limited by its own gap and not by the narrowest gap of the whole zone.
    for (const NupaNodeShapeObject::Record& record : zones.RecordsOf(*entry)) {
      leftRoom.push_back(zones.GapsOf(record).left);
      rightRoom.push_back(zones.GapsOf(record).right);
    }
    shape.AlignRectEdges(kZoneEdgeTolerance, kZoneEdgeTolerance, leftRoom, rightRoom);
  }
  OptimizeShape(shape);
}

// The zones that were taken in leave the page; each area's own zone stands for them all.
void RebuildJoinedZoneShapes(const CROD& rod, const std::vector<Ref<NupaLArea>>& areas) {
  for (const Ref<NupaLArea>& area : areas) {
    NupaShape& shape = area->m_pZone->m_shape;
    for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(area->m_pZoneList)) {
      shape.AppendRects(zone->m_shape);
      // The merged zones must be off the page before StraightenZoneShape indexes it, or they would
      // stand in the way of the zone that now covers them.
      EraseNode(rod.m_physPage->m_list, zone);
    }
    shape.NormalizeRects();
    // The union of the zones may reach beyond the area, so it is cut back before its edges are
    // straightened.
    shape.IntersectWith(area->m_shape);
    shape.NormalizeRects();
    StraightenZoneShape(rod, area->m_pZone);
    ClipZoneToArea(*area);
  }
}

void JoinAreasInColumn(CROD& rod, const NupaLColumn& column) {
  rod.m_textAreas = CollectNodesOfType(*rod.m_logPage, NodeType::Area);
  NupaNodeShapeObject obstacles = IndexObstacles(rod);

  std::vector<Ref<NupaLArea>> grown;
  Ref<NupaLArea> upper;
  for (const NupaNodePtr& child : NodesOf(column.m_list)) {
    const Ref<NupaLArea> lower = child.As<NupaLArea>();
    if (!upper || !lower || !TryJoin(rod, obstacles, upper, lower)) {
      // A child that is no area leaves this null, so areas on either side of it are not tried
      // together. After a join the upper area stays: with A, B and C, once B has gone into A, C is
      // tried against A.
      upper = lower;
    } else if (!ContainsNode(grown, upper)) {
      grown.push_back(upper);
    }
  }
  RebuildJoinedZoneShapes(rod, grown);
}

}  // namespace

void JoinAreas(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (!frame || frame->HasFlag(LFT_FormZone)) return;
  // The run that stored the page joined what it read as one block and kept the rest apart. Measured in the joined
  // zones, two areas may now meet that it read apart, with others between them: joined, their paragraphs would read
  // as one block.
  if (rod.m_zonesAreStoredAreas) return;
  const std::vector<Ref<NupaLColumn>> columns = CollectNodes<NupaLColumn>(*frame);
  // A frame with more than 50 columns is left as it is, and its inner frames are not visited
  // either.
  if (columns.size() > kMaxColumns) return;
  for (const Ref<NupaLColumn>& column : columns) JoinAreasInColumn(rod, *column);
  for (const Ref<NupaLFramed>& inner : NodesOf<NupaLFramed>(CollectContent(*frame, {NodeType::Frame}))) {
    JoinAreas(rod, inner);
  }
}
