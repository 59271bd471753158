/*
 * Sorts the columns and objects of a multi-column into groups that stand side by side, kept in a
 * list ordered by left edge. Columns of the dominant width class seed the groups, the other
 * columns then join or start groups, and after them the frames do. Columns that fit nowhere wait
 * in m_deferred until the groups are final, then join a sole group or are dissolved into their
 * content. The shapes supply the free space around a node and are rebuilt whenever a column is
 * dissolved.
 */
#include "ReadOrder/columns/ColumnGrouping.h"

#include <cstdlib>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/shared/DirectionConflict.h"
#include "ReadOrder/shared/OwnColumn.h"
#include "ReadOrder/shared/WidthClasses.h"

namespace {

// All in twips.
constexpr int32_t kWidthClassSpread = 100;
constexpr int32_t kSeedEdgeTolerance = 200;
constexpr int32_t kRegularWidthTolerance = 100;
constexpr int32_t kMinGutter = 100;
constexpr int32_t kGutterAllowance = 160;
constexpr int32_t kObjectTolerance = 100;
constexpr int32_t kMaxNarrowObjectWidth = 500;
constexpr int32_t kPitchAllowance = 500;
constexpr int32_t kMaxLowBandHeight = 2000;
constexpr int32_t kMinStackGap = 200;

using Groups = std::list<ColumnGroup>;

void InsertByLeftEdge(Groups& groups, ColumnGroup group) {
  // A group with an equal left edge goes behind those already there. FindGroupOf and
  // LeastBetweenNeighbours take list neighbours for neighbours on the page, so groups must enter
  // the list through here.
  const auto startsLater = [&](const ColumnGroup& other) { return other.bounds.left > group.bounds.left; };
  groups.insert(std::find_if(groups.begin(), groups.end(), startsLater), std::move(group));
}

void StartGroup(Groups& groups, const NupaNodePtr& member) {
  ColumnGroup group;
  group.AddNodes(member);
  InsertByLeftEdge(groups, std::move(group));
}

// The first group above or below a box, with its neighbours. Each may be null.
struct GroupHit {
  // Points into a std::list, so it stays valid when other groups are inserted.
  ColumnGroup* group = nullptr;
  const ColumnGroup* previous = nullptr;
  const ColumnGroup* next = nullptr;
  bool reachesNext = false;
};

GroupHit FindGroupOf(Groups& groups, const tagRECT& box) {
  const ColumnGroup* previous = nullptr;
  // The step keeps the group being left as the previous one and then advances.
  for (auto group = groups.begin(); group != groups.end(); previous = &*group++) {
    if (!OverlapsHorizontally(group->bounds, box)) continue;
    const ColumnGroup* next = std::next(group) == groups.end() ? nullptr : &*std::next(group);
    return {&*group, previous, next, next && OverlapsHorizontally(next->bounds, box)};
  }
  return {};
}

bool Conflicts(const NupaNode& node, const ColumnGroup& group) {
  return DirectionsConflict(EffectiveDirection(node), group.direction);
}

// The least of a measure over all pairs of neighbouring groups.
template <class Measure>
int32_t LeastBetweenNeighbours(const Groups& groups, Measure measure) {
  // Stays at the largest coordinate when there are fewer than two groups; callers that calculate
  // with it must allow for that.
  int32_t least = kMaxCoordinate;
  const ColumnGroup* previous = nullptr;
  for (const ColumnGroup& group : groups) {
    if (previous) least = std::min(least, measure(previous->bounds, group.bounds));
    previous = &group;
  }
  return least;
}

// The mean width of the seeds; 0 unless there are several groups, each about as wide as the one before.
int32_t RegularSeedWidth(const Groups& groups) {
  const auto differ = [](const ColumnGroup& a, const ColumnGroup& b) {
    return std::abs(Width(a.seedBounds) - Width(b.seedBounds)) >= kRegularWidthTolerance;
  };
  // Only neighbours are compared, so widths of 1000, 1090 and 1180 still count as regular, with a
  // mean of 1090, though the outer two differ by 180.
  if (groups.size() < 2 || std::adjacent_find(groups.begin(), groups.end(), differ) != groups.end()) return 0;
  int32_t sum = 0;
  for (const ColumnGroup& group : groups) sum += Width(group.seedBounds);
  return sum / static_cast<int32_t>(groups.size());
}

// Takes the list by value because it sorts it. A single block is no stack.
bool IsSpacedStack(NodeList nodes) {
  SortNodesByKey(nodes, NodeKey::Top);
  const auto tooClose = [](const NupaNodePtr& upper, const NupaNodePtr& lower) {
    return lower->Box().top - upper->Box().bottom < kMinStackGap;
  };
  return nodes.size() > 1 && std::adjacent_find(nodes.begin(), nodes.end(), tooClose) == nodes.end();
}

// The content falls into vertical strips, each a stack of blocks that lie well apart.
bool IsMadeOfStacks(const NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.size() < 2 || Height(multiColumn.Box()) <= kMaxLowBandHeight) return false;
  NodeList nodes = multiColumn.m_frames;
  nodes.insert(nodes.end(), multiColumn.m_columns.begin(), multiColumn.m_columns.end());
  SortNodesByKey(nodes, NodeKey::Left);

  for (auto entry = nodes.begin(); entry != nodes.end();) {
    NodeList strip;
    // The strip widens as it takes in blocks: 0 to 100, 80 to 200 and 150 to 250 form one strip,
    // and a block starting at 250 opens the next. A first block without width leaves the strip
    // empty, which fails the test below and so ends the outer loop.
    for (int32_t right = (*entry)->Box().right; entry != nodes.end() && (*entry)->Box().left < right; ++entry) {
      right = std::max(right, (*entry)->Box().right);
      strip.push_back(*entry);
    }
    if (!IsSpacedStack(std::move(strip))) return false;
  }
  return true;
}

bool IsKnockedText(const NupaNode& node) {
  const NupaLArea* area = node.As<NupaLArea>();
  return area && area->HasMark(LAT_Knocked) && area->IsText();
}

bool StaysOutOfColumns(const NupaNode& node) {
  const NupaLArea* area = node.As<NupaLArea>();
  // Line numbers and knocked areas without text stay in the frame list and neither join nor start
  // a group.
  return area && (area->HasMark(LAT_LineNumbers) || (area->HasMark(LAT_Knocked) && !area->IsText()));
}

class ColumnGrouper {
 public:
  ColumnGrouper(NupaLMultiColumn& multiColumn, NupaNodeShapeObject& shapes)
      : m_multiColumn(multiColumn), m_shapes(shapes), m_isMadeOfStacks(IsMadeOfStacks(multiColumn)) {}

  Groups Run() {
    const DominantWidthClass widths = FindDominantWidthClass(WeighColumns(m_multiColumn.m_columns), kWidthClassSpread);
    Groups seedGroups;
    for (const ColumnWidthSet::Entry& entry : widths.members) PlaceSeed(seedGroups, entry.node);
    // Seeds are grouped in a list of their own first, since only their final areas tell which of
    // two overlapping groups may stay.
    AcceptSeedGroups(std::move(seedGroups));
    for (const ColumnWidthSet::Entry& entry : widths.others) PlaceColumn(entry.node);

    PlaceObjects();
    // Comes last because only now is it known whether a single group remains.
    for (const NupaNodePtr& column : m_deferred) PlaceDeferred(column);
    // Moves the groups out, so a grouper can run only once.
    return std::move(m_groups);
  }

 private:
  tagRECT FreeSpaceAround(const NupaNodePtr& column) {
    const auto entry = m_shapes.Find(column);
    const tagRECT& box = column->Box();
    if (entry == m_shapes.end()) return box;
    const NeighbourGaps gaps = m_shapes.GapsAround(*entry);
    // The overlap mark is no distance: added to an edge it would wrap round the coordinate range.
    if (gaps.HasOverlap()) return box;
    return {box.left - gaps.left, box.top - gaps.up, box.right + gaps.right, box.bottom + gaps.down};
  }

  // The free space at the node's right ends before the group does. A node that overlaps another has none.
  bool IsHeldBackBy(const NupaNodePtr& node, const ColumnGroup& group) {
    const auto entry = m_shapes.Find(node);
    // A node without a shape has no known free space, so it does not count as held back.
    if (entry == m_shapes.end()) return false;
    const int32_t gap = m_shapes.GapsAround(*entry).right;
    // Widened to 64 bits so that a large gap cannot overflow the sum. A node ending at 3000 with a
    // gap of 400 is held back from a group ending at 6000; with a gap of 5000 it is not.
    return gap != NeighbourGaps::kOverlap && int64_t{node->Box().right} + gap < group.bounds.right;
  }

  void PlaceSeed(Groups& groups, const NupaNodePtr& column) {
    const tagRECT& box = column->Box();
    const tagRECT room = FreeSpaceAround(column);
    // A seed whose edges both lie less than 200 from those of a group belongs to the same column
    // position, and this is tried before any overlap.
    const auto twin = std::find_if(groups.begin(), groups.end(), [&](const ColumnGroup& group) {
      return std::abs(group.bounds.left - box.left) < kSeedEdgeTolerance &&
             std::abs(group.bounds.right - box.right) < kSeedEdgeTolerance;
    });
    if (twin != groups.end()) {
      if (!Conflicts(*column, *twin)) twin->AddNodesAt(column, room);
      return;
    }

    const GroupHit hit = FindGroupOf(groups, box);
    if (!hit.group) {
      ColumnGroup group;
      group.AddNodesAt(column, room);
      InsertByLeftEdge(groups, std::move(group));
    } else if (!hit.reachesNext && TakesShiftedSeed(hit, column)) {
      hit.group->AddNodesAt(column, room);
    } else {
      m_deferred.push_back(column);
    }
  }

  bool TakesShiftedSeed(const GroupHit& hit, const NupaNodePtr& column) {
    // The seed may stick out by up to 200 on either side, and something must stand between it and
    // the far edge of the next group. A seed that fails this is still taken when it has no
    // direction of its own.
    const bool fits = ContainsHorizontally(Inflated(hit.group->bounds, kSeedEdgeTolerance, 0), column->Box()) &&
                      hit.next && IsHeldBackBy(column, *hit.next);
    return fits ? !Conflicts(*column, *hit.group) : EffectiveDirection(*column) == L_TD_NOSET;
  }

  // Where seed groups have grown into each other, the larger stays.
  void AcceptSeedGroups(Groups seedGroups) {
    // Largest first, so a group that overlaps an accepted one is never the larger of the two.
    seedGroups.sort([](const ColumnGroup& a, const ColumnGroup& b) { return a.area > b.area; });
    for (ColumnGroup& group : seedGroups) {
      if (group.area <= 0.0) break;
      if (FindGroupOf(m_groups, group.bounds).group) {
        // Splicing hands the seeds over to the deferred columns, to be placed once the groups are
        // final.
        m_deferred.splice(m_deferred.end(), group.seeds);
      } else {
        InsertByLeftEdge(m_groups, std::move(group));
      }
    }
  }

  void PlaceColumn(const NupaNodePtr& column) {
    const GroupHit hit = FindGroupOf(m_groups, column->Box());
    if (!hit.group) {
      StartGroup(m_groups, column);
    } else if (TakesColumn(hit, *column)) {
      hit.group->AddNodes(column);
    } else {
      m_deferred.push_back(column);
    }
  }

  bool TakesColumn(const GroupHit& hit, const NupaNode& column) const {
    const tagRECT& box = column.Box();
    const tagRECT& bounds = hit.group->bounds;
    const tagRECT joined = Union(bounds, box);
    // A column that also reaches the next group would bridge two groups, so it is deferred.
    if (hit.reachesNext || BreaksRegularWidth(*hit.group, box) || Conflicts(column, *hit.group)) return false;
    // Checks the gutter as it would be after joining: a column ending at 3350 before a group
    // starting at 3400 would leave 50, too little. The next line does the same on the left.
    if (hit.next && hit.next->bounds.left - joined.right < kMinGutter) return false;
    if (hit.previous && joined.left - hit.previous->bounds.right < kMinGutter) return false;
    // Sticking out on one side is accepted, on both it is not: for a group from 1000 to 3000, a
    // column from 750 to 3250 is refused, while one from 750 to 3100 passes.
    const bool jutsOutOnBothSides =
        bounds.left > box.left + kSeedEdgeTolerance && bounds.right + kSeedEdgeTolerance < box.right;
    return !jutsOutOnBothSides;
  }

  bool BreaksRegularWidth(const ColumnGroup& group, const tagRECT& box) const {
    const int32_t regularWidth = RegularSeedWidth(m_groups);
    if (regularWidth <= 0 || m_isMadeOfStacks) return false;
    // A regular width above 0 means at least two groups, so this is a real distance and not the
    // largest coordinate.
    const int32_t gutter =
        LeastBetweenNeighbours(m_groups, [](const tagRECT& a, const tagRECT& b) { return b.left - a.right; });
    // The allowed deviation grows with the gutter: a gutter of 300 allows less than 440, so a
    // joined width of 3500 against a regular 3000 is refused.
    return std::abs(Width(UnionFromZero(group.seedBounds, box)) - regularWidth) >= 2 * gutter - kGutterAllowance;
  }

  // The objects that join a group stay in the frame list until it is merged.
  void PlaceObjects() {
    const int32_t typicalWidth = BuildColumnWidthSet(m_groups);
    // The distance between left edges less 500: groups starting at 1000 and 4500 allow 3000. A
    // single group has no neighbour and so hardly any limit. It is worked out once, before objects
    // widen the groups.
    const int32_t widthWithinPitch = LeastBetweenNeighbours(
        m_groups, [](const tagRECT& a, const tagRECT& b) { return b.left - a.left - kPitchAllowance; });
    const int32_t widthLimit = std::max(typicalWidth, widthWithinPitch);

    for (const NupaNodePtr& node : NodesOf(m_multiColumn.m_frames)) {
      if (StaysOutOfColumns(*node)) continue;
      const GroupHit hit = FindGroupOf(m_groups, node->Box());
      if (!hit.group) {
        // An object that may not stand alone simply stays among the frames.
        if (CanStandAlone(*node)) StartGroup(m_groups, PromoteToColumn(m_multiColumn, node));
      } else if (TakesObject(hit, node, widthLimit)) {
        hit.group->AddNodes(node);
      }
    }
  }

  bool CanStandAlone(const NupaNode& node) const {
    const int32_t width = Width(node.Box());
    if (node.Is(NodeType::RuleLine) || width <= kMaxNarrowObjectWidth) return false;
    const int32_t regularWidth = RegularSeedWidth(m_groups);
    // Where the seeds have a regular width, a new column must match it to within 100; otherwise
    // being wide enough will do.
    return regularWidth <= 0 || std::abs(width - regularWidth) < kRegularWidthTolerance;
  }

  bool TakesObject(const GroupHit& hit, const NupaNodePtr& node, int32_t widthLimit) {
    // With a group to the right, the object's free space must end before that group does, as
    // IsHeldBackBy tells.
    if (hit.reachesNext || (hit.next && !IsHeldBackBy(node, *hit.next)) || Conflicts(*node, *hit.group)) return false;
    const tagRECT& bounds = hit.group->bounds;
    // One of three is enough: the joined width stays within the limit plus 100, the object lies
    // within the bounds widened by 100, or it is knocked text. For a limit of 3000, a joined width
    // of 3080 passes and one of 3100 does not.
    return Width(Union(bounds, node->Box())) - kObjectTolerance < widthLimit ||
           ContainsHorizontally(Inflated(bounds, kObjectTolerance, 0), node->Box()) || IsKnockedText(*node);
  }

  void PlaceDeferred(const NupaNodePtr& column) {
    if (m_groups.size() == 1 && OverlapsHorizontally(m_groups.front().bounds, column->Box()) &&
        !Conflicts(*column, m_groups.front())) {
      m_groups.front().AddNodes(column);
      return;
    }
    // The shapes trade the column for its content while its list can still be read; its references
    // are released only at the end. Building again keeps the gaps in step with the nodes.
    m_shapes.RemoveNode(column);
    m_shapes.AddNodes(column->m_list);
    m_shapes.Build();
    m_multiColumn.DissolveColumn(column);
    column->ReleaseReferences();
  }

  NupaLMultiColumn& m_multiColumn;
  NupaNodeShapeObject& m_shapes;
  const bool m_isMadeOfStacks;
  Groups m_groups;
  NodeList m_deferred;  // the columns that have found no group
};

}  // namespace

std::list<ColumnGroup> GroupColumns(NupaLMultiColumn& multiColumn, NupaNodeShapeObject& shapes) {
  return ColumnGrouper(multiColumn, shapes).Run();
}
