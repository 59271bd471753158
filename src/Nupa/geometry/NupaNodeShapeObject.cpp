/*
 * Measures how the rectangles of a list of shapes lie to each other inside a reference box.
 * `Build` flattens the entries into `m_records` and empties the gap cache; `GapsOf` fills a slot
 * through `CalcNeighbourGaps` when it is first asked for. `GapsAround`, `CollectEntries`,
 * `GrowShapesToNeighbours` and `MeasureSideEdges` all rest on these gaps. Records hold list
 * iterators, so removing an entry must be followed by `Build`, which the removing methods do
 * themselves, whereas `AddNode` leaves it to the caller.
 */
#include "Nupa/geometry/NupaNodeShapeObject.h"

#include <algorithm>

#include "Nupa/base/NupaNode.h"

namespace {

constexpr int32_t kOverlap = NeighbourGaps::kOverlap;

// A gap starts as the distance to the reference box and only shrinks when a neighbour is found, so
// a gap that still equals that distance means nothing lies in between. With the left edge at 100
// in a box from 0, a neighbour ending at 90 gives gap 10 against distance 100: near for a `maxGap`
// of 20, only in the total for one of 5.
void AddEdge(SideEdgeLengths& lengths, int32_t length, int32_t gap, int32_t distanceToBorder, int32_t maxGap) {
  lengths.total += length;
  if (gap >= distanceToBorder) {
    lengths.border += length;
  } else if (gap <= maxGap) {
    lengths.near += length;
  }
}

// Accepts all four sides or sides of a single axis. Top with Left sets both tests and is refused,
// as is a value without any side.
bool IsMeasurable(ShapeSides sides) {
  return sides == ShapeSides::All ||
         HasSide(sides, ShapeSides::TopAndBottom) != HasSide(sides, ShapeSides::LeftAndRight);
}

}  // namespace

NupaNodeShapeObject::Position NupaNodeShapeObject::Find(const NupaNodePtr& node) {
  return std::ranges::find_if(m_entries, [&](const Entry& entry) { return entry.node == node; });
}

// Neighbour lists stop counting as built, but a list that was never built stays so. `Any` is
// stored as `Second`, since it only has a meaning as a filter. The new entry has no records until
// the next `Build`, so its gaps read as 0.
NupaNodeShapeObject::Position NupaNodeShapeObject::AddNode(NupaShape shape, NupaNodePtr node, Tag tag) {
  m_built = std::min(m_built, Built::Records);
  return m_entries.insert(end(), {std::move(shape), std::move(node), tag == Tag::First ? Tag::First : Tag::Second});
}

void NupaNodeShapeObject::AddNodes(const NodeList& nodes, Tag tag) {
  for (const NupaNodePtr& node : nodes) {
    if (node) AddNode(node->GetShapeByKind(ShapeKind::Layout), node, tag);
  }
}

// The node is taken by value because `RemoveNodeOfEntry` passes the reference held by the very
// entry that is erased here.
bool NupaNodeShapeObject::RemoveNode(NupaNodePtr node) {
  const Position entry = Find(node);
  if (entry == end()) return false;
  m_entries.erase(entry);
  // The old records still point at the erased entry. This default build also means that the
  // neighbour lists have to be built again before use.
  Build();
  return true;
}

bool NupaNodeShapeObject::RemoveNodeOfEntry(Position entry) { return entry != end() && RemoveNode(entry->node); }

bool NupaNodeShapeObject::RemoveEntriesWithTag(Tag tag) {
  if (m_entries.remove_if([tag](const Entry& entry) { return tag == Tag::Any || entry.tag == tag; }) == 0) return false;
  Build();
  return true;
}

void NupaNodeShapeObject::RefreshShapes() {
  for (Entry& entry : m_entries) {
    // An entry without a node has no source to copy from and keeps its shape.
    if (entry.node) entry.shape = entry.node->GetShapeByKind(ShapeKind::Layout);
  }
  Build();
}

// Records of one entry lie together and in the order of its rectangles, which `RecordsOf` and
// `GapsOf` use for indexing. With entries of 2 and 3 rectangles, the second gets `firstRecord` 2
// and `recordCount` 3.
void NupaNodeShapeObject::Build(BuildMode mode) {
  m_records.clear();
  size_t position = 0;
  for (Position entry = begin(); entry != end(); ++entry) {
    entry->position = position++;
    entry->firstRecord = m_records.size();
    entry->recordCount = entry->shape.rects.size();
    for (size_t index = 0; index < entry->recordCount; ++index) {
      m_records.push_back({entry, index, entry->shape.rects[index]});
      m_unionBox = Union(m_unionBox, entry->shape.rects[index]);
    }
  }
  // Every slot is emptied, as a changed rectangle can alter the gaps of any other one.
  m_gaps.assign(m_records.size(), std::nullopt);
  m_built = Built::Records;
  if (mode == BuildMode::WithNeighbourLists) BuildNeighbourLists();
}

// Compares the bounding boxes of each pair of entries, not their rectangles, so the cost grows
// with the square of the entry count.
void NupaNodeShapeObject::BuildNeighbourLists() {
  if (m_built == Built::Records) m_built = Built::NeighbourLists;
  m_neighbours.clear();
  for (Position entry = begin(); entry != end(); ++entry) {
    // Numbered anew so that `NeighboursOf` finds the right lists even for entries added since the
    // last `Build`.
    entry->position = m_neighbours.size();
    Neighbours& neighbours = m_neighbours.emplace_back();
    const tagRECT& box = entry->shape.boundingRect;
    for (Position other = begin(); other != end(); ++other) {
      if (other == entry) continue;
      const tagRECT& otherBox = other->shape.boundingRect;
      if (OverlapsHorizontally(box, otherBox)) {
        neighbours.horizontallyOverlapping.push_back(other);
        // The directions do not exclude each other: for a box from 10 to 20, a neighbour in its
        // column from 5 to 30 is both upward and downward, and one with equal top and bottom is
        // neither.
        if (otherBox.top < box.top) neighbours.upward.push_back(other);
        if (otherBox.bottom > box.bottom) neighbours.downward.push_back(other);
      }
      if (OverlapsVertically(box, otherBox)) {
        neighbours.verticallyOverlapping.push_back(other);
        if (otherBox.left < box.left) neighbours.leftward.push_back(other);
        if (otherBox.right > box.right) neighbours.rightward.push_back(other);
      }
      if (Overlaps(box, otherBox)) neighbours.overlapping.push_back(other);
    }
  }
}

// Starts from the distances to the reference box and lowers them for each rectangle in the same
// column or row. In a box {0, 0, 500, 400}, the rectangle {100, 50, 200, 80} starts with 320
// below; another one at {120, 100, 180, 120} shares its column and brings that down to 20.
NeighbourGaps NupaNodeShapeObject::CalcNeighbourGaps(size_t recordIndex) const {
  const Record& record = m_records[recordIndex];
  const tagRECT& rect = record.rect;
  NeighbourGaps gaps{.up = rect.top - m_referenceBox.top,
                     .down = m_referenceBox.bottom - rect.bottom,
                     .right = m_referenceBox.right - rect.right,
                     .left = rect.left - m_referenceBox.left};
  for (size_t index = 0; index < m_records.size(); ++index) {
    if (index == recordIndex) continue;
    const tagRECT& other = m_records[index].rect;
    const bool sameColumn = OverlapsHorizontally(rect, other);
    const bool sameRow = OverlapsVertically(rect, other);
    if (sameColumn && sameRow) {
      // A rectangle lying wholly within another is not marked by it; the outer one is, when its
      // own gaps are measured.
      if (Contains(other, rect)) continue;
      const bool isAdjacent = index + 1 == recordIndex || index == recordIndex + 1;
      // Consecutive rectangles of one node may run into each other, so only the side facing the
      // other one is marked. Any other overlap marks all four sides and ends the search, since no
      // later rectangle could change that. The mark is the lowest coordinate and therefore
      // survives the later `std::min` calls.
      if (!isAdjacent || m_records[index].entry->node != record.entry->node) {
        return {kOverlap, kOverlap, kOverlap, kOverlap};
      }
      (index > recordIndex ? gaps.down : gaps.up) = kOverlap;
    } else if (sameColumn) {
      if (other.top >= rect.bottom) gaps.down = std::min(gaps.down, other.top - rect.bottom);
      if (rect.top >= other.bottom) gaps.up = std::min(gaps.up, rect.top - other.bottom);
    } else if (sameRow) {
      if (rect.left >= other.right) gaps.left = std::min(gaps.left, rect.left - other.right);
      if (other.left >= rect.right) gaps.right = std::min(gaps.right, other.left - rect.right);
    }
  }
  return gaps;
}

std::span<const NupaNodeShapeObject::Record> NupaNodeShapeObject::RecordsOf(const Entry& entry) const {
  return std::span(m_records).subspan(entry.firstRecord, entry.recordCount);
}

// Writes to the cache although it is const. The reference points into `m_gaps` and ends with the
// next `Build`.
const NeighbourGaps& NupaNodeShapeObject::GapsOf(const Record& record) const {
  const size_t index = record.entry->firstRecord + record.index;
  if (!m_gaps[index]) m_gaps[index] = CalcNeighbourGaps(index);
  return *m_gaps[index];
}

NeighbourGaps NupaNodeShapeObject::GapsOf(const Entry& entry, size_t rectIndex) const {
  return rectIndex < entry.recordCount ? GapsOf(RecordsOf(entry)[rectIndex]) : NeighbourGaps{};
}

// An overlap mark on any rectangle's left or right wins the minimum for the whole entry. An entry
// without records gets 0 on every side.
NeighbourGaps NupaNodeShapeObject::GapsAround(const Entry& entry) const {
  NeighbourGaps around = GapsOf(entry, 0);
  for (const Record& record : RecordsOf(entry)) {
    const NeighbourGaps& gaps = GapsOf(record);
    around.left = std::min(around.left, gaps.left);
    around.right = std::min(around.right, gaps.right);
    // Overwritten on each pass, so that the last rectangle's value remains.
    around.down = gaps.down;
  }
  return around;
}

NupaNodeShapeObject::Positions NupaNodeShapeObject::FindOverlapping(const NupaShape& shape, OverlapTest test, Tag tag) {
  Positions hits;
  for (Position entry = begin(); entry != end(); ++entry) {
    if (tag != Tag::Any && entry->tag != tag) continue;
    const bool overlaps = test == OverlapTest::Boxes ? Overlaps(shape.boundingRect, entry->shape.boundingRect)
                                                     : AnyRectsOverlap(shape, entry->shape);
    if (overlaps) hits.push_back(entry);
  }
  return hits;
}

NupaNodeShapeObject::Positions NupaNodeShapeObject::CollectEntries() {
  Positions marked;
  for (const Record& record : m_records) {
    const NupaNodePtr& node = record.entry->node;
    // A rectangle without a node has no entry that could be reported for it.
    if (!node || !GapsOf(record).HasOverlap()) continue;
    // The records of an entry follow one another, so comparing with the last hit keeps several
    // marked rectangles of it from being reported repeatedly.
    if (marked.empty() || marked.back()->node != node) marked.push_back(Find(node));
  }
  return marked;
}

NodeList NupaNodeShapeObject::GetNodes() {
  NodeList nodes;
  for (const Position& entry : CollectEntries()) nodes.push_back(entry->node);
  return nodes;
}

// The gaps come from the records, not from shapes already grown, so the order of entries does not
// matter. Each node gets the full gap: two nodes 10 apart both grow by 10 and end up overlapping
// in `m_extShape`.
void NupaNodeShapeObject::GrowShapesToNeighbours() {
  for (const Entry& entry : m_entries) {
    if (!entry.node) continue;
    const NeighbourGaps room = GapsAround(entry);
    NupaShape& grown = entry.node->m_extShape;
    // Starting again from the node's own shape keeps repeated calls from adding up.
    grown = entry.node->m_shape;
    // The test leaves a side in place both for no room and for the negative overlap mark.
    if (room.left > 0) grown.ExtendLeft(room.left);
    if (room.right > 0) grown.ExtendRight(room.right);
    if (room.up > 0) grown.ExtendTop(room.up);
    if (room.down > 0) grown.ExtendBottom(room.down);
  }
}

SideEdgeLengths NupaNodeShapeObject::MeasureSideEdges(int32_t maxGap, ShapeSides sides) const {
  SideEdgeLengths lengths;
  if (!IsMeasurable(sides)) return lengths;
  const tagRECT& box = m_referenceBox;
  for (const Entry& entry : m_entries) {
    if (!entry.node) continue;
    const std::vector<tagRECT>& rects = entry.node->m_shape.rects;
    for (size_t index = 0; index < rects.size(); ++index) {
      const tagRECT& rect = rects[index];
      // Rectangles come from the node's present shape but gaps from the last build, matched by
      // index. A rectangle beyond the recorded count gets gap 0.
      const NeighbourGaps gaps = GapsOf(entry, index);
      if (HasSide(sides, ShapeSides::Left)) AddEdge(lengths, Height(rect), gaps.left, rect.left - box.left, maxGap);
      if (HasSide(sides, ShapeSides::Right)) AddEdge(lengths, Height(rect), gaps.right, box.right - rect.right, maxGap);
      // Only the first rectangle has its top measured and only the last its bottom; the horizontal
      // edges between steps are left out.
      if (HasSide(sides, ShapeSides::Top) && index == 0) {
        AddEdge(lengths, Width(rect), gaps.up, rect.top - box.top, maxGap);
      }
      if (HasSide(sides, ShapeSides::Bottom) && index + 1 == rects.size()) {
        AddEdge(lengths, Width(rect), gaps.down, box.bottom - rect.bottom, maxGap);
      }
    }
  }
  return lengths;
}
