// A spatial list: copies of nodes' shapes within a reference box, which answers what overlaps what and how much room
// each rectangle has around it.
//
// `Build` takes a snapshot of the entries' rectangles, and the gaps refer to that snapshot until the next `Build`. A
// gap is only measured when it is first asked for, so rebuilding after every edit is cheap.
#pragma once

#include <list>
#include <optional>
#include <span>
#include <vector>

#include "Nupa/base/Ref.h"
#include "Nupa/geometry/NupaShape.h"

// The free distance from a rectangle's edges to the nearest other rectangle, or else to the reference box.
struct NeighbourGaps {
  static constexpr int32_t kOverlap = kMinCoordinate;

  int32_t up = 0;
  int32_t down = 0;
  int32_t right = 0;
  int32_t left = 0;

  bool HasOverlap() const { return up == kOverlap || down == kOverlap || right == kOverlap || left == kOverlap; }
  bool operator==(const NeighbourGaps&) const = default;
};

enum class ShapeSides : uint32_t {
  Top = 1,
  Bottom = 2,
  TopAndBottom = 3,
  Left = 4,
  Right = 8,
  LeftAndRight = 12,
  All = 15,
};

constexpr bool HasSide(ShapeSides sides, ShapeSides side) {
  return (static_cast<uint32_t>(sides) & static_cast<uint32_t>(side)) != 0;
}

// Summed edge lengths: all, those close to a neighbour, and those with no neighbour before the reference box.
struct SideEdgeLengths {
  uint32_t total = 0;
  uint32_t near = 0;
  uint32_t border = 0;
};

class NupaNodeShapeObject {
 public:
  // Tags tell two kinds of entries apart; as a filter, `Any` takes both.
  enum class Tag { Any = 0, First = 1, Second = 2 };
  enum class BuildMode { WithNeighbourLists = 0, GapsOnly = 1 };
  enum class OverlapTest { Boxes, Rectangles };

  struct Entry {
    NupaShape shape;
    NupaNodePtr node;
    Tag tag = Tag::Second;

    // Its place at the last build.
    size_t position = 0;
    size_t firstRecord = 0;
    size_t recordCount = 0;
  };
  // Stays valid until its own entry is removed.
  using Position = std::list<Entry>::iterator;
  using Positions = std::vector<Position>;

  // One rectangle of one entry.
  struct Record {
    Position entry;
    size_t index = 0;  // within the entry's shape
    tagRECT rect;
  };

  // The other entries by how their boxes lie, in entry order.
  struct Neighbours {
    Positions leftward;   // beside it, reaching further left
    Positions rightward;  // beside it, reaching further right
    Positions upward;     // in its column, reaching higher
    Positions downward;   // in its column, reaching lower
    Positions overlapping;
    Positions horizontallyOverlapping;
    Positions verticallyOverlapping;
  };

  // Without a neighbour the entry is `end()`.
  struct Nearest {
    static constexpr int32_t kNoGap = kMaxCoordinate;

    Position entry;
    int32_t gap = kNoGap;

    explicit operator bool() const { return gap != kNoGap; }
  };

  static constexpr tagRECT kUnbounded{0, 0, 2147482648, 2147482648};

  explicit NupaNodeShapeObject(const tagRECT& referenceBox = kUnbounded) : m_referenceBox(referenceBox) {}
  // Within the shape's box; unbounded when the shape is not set.
  explicit NupaNodeShapeObject(const NupaShape& region)
      : m_referenceBox(region.IsSet() ? region.boundingRect : kUnbounded) {}
  NupaNodeShapeObject(NupaNodeShapeObject&&) = default;
  NupaNodeShapeObject& operator=(NupaNodeShapeObject&&) = default;

  Position begin() { return m_entries.begin(); }
  Position end() { return m_entries.end(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  // The node's first entry, or `end()`.
  Position Find(const NupaNodePtr& node);

  Position AddNode(NupaShape shape, NupaNodePtr node, Tag tag = Tag::Second);
  // Each with its layout shape; null references are passed over.
  void AddNodes(const NodeList& nodes, Tag tag = Tag::Second);
  // Removes the node's first entry and rebuilds.
  bool RemoveNode(NupaNodePtr node);
  // The same for the entry's node; false for `end()`.
  bool RemoveNodeOfEntry(Position entry);
  // Rebuilds, and is true, when there were any.
  bool RemoveEntriesWithTag(Tag tag);
  // Copies every node's layout shape into its entry again and rebuilds.
  void RefreshShapes();

  void Build(BuildMode mode = BuildMode::GapsOnly);
  void BuildNeighbourLists();

  const tagRECT& ReferenceBox() const { return m_referenceBox; }
  // Covers the rectangles of all builds so far.
  const tagRECT& UnionBox() const { return m_unionBox; }
  const std::vector<Record>& Records() const { return m_records; }
  std::span<const Record> RecordsOf(const Entry& entry) const;
  // The record is one of `Records()`.
  const NeighbourGaps& GapsOf(const Record& record) const;
  // All 0 when there is no such record.
  NeighbourGaps GapsOf(const Entry& entry, size_t rectIndex) const;
  // The room of the whole entry: above its first rectangle, below its last, and the least on either side.
  NeighbourGaps GapsAround(const Entry& entry) const;
  // After `BuildNeighbourLists`.
  const Neighbours& NeighboursOf(const Entry& entry) const { return m_neighbours.at(entry.position); }

  // Works on the entries as they are now; needs no build.
  Positions FindOverlapping(const NupaShape& shape, OverlapTest test, Tag tag = Tag::Any);
  // The entries, and their nodes, that have a rectangle marked as overlapping.
  Positions CollectEntries();
  NodeList GetNodes();

  // The entry whose node, as it is now, lies nearest on those sides without overlapping the shape; `end()` for none.
  // `ShapeSides::All` also looks diagonally. Needs no build.
  Position FindNearest(const NupaShape& shape, ShapeSides sides);
  // From the entries of the entry's node to the present boxes of their neighbours' nodes. An overlap is a negative gap,
  // which wins, except below, where it does not count. They build what is out of date.
  Nearest FindNearestAbove(Position entry, Tag tag = Tag::Any);
  Nearest FindNearestBelow(Position entry, Tag tag = Tag::Any);
  Nearest FindNearestLeft(Position entry, Tag tag = Tag::Any);
  Nearest FindNearestRight(Position entry, Tag tag = Tag::Any);

  // Sets every node's `m_extShape` to its own shape grown by `GapsAround`.
  void GrowShapesToNeighbours();
  SideEdgeLengths MeasureSideEdges(int32_t maxGap, ShapeSides sides) const;
  // Widens the steps of the node's own shape towards the neighbouring steps, as far as there is room. With
  // `kMaxCoordinate` as the shift, each step reaches for the shape's box instead.
  void WidenSteps(Position entry, int32_t maxShift, int32_t maxHeight);

 protected:
  std::list<Entry> m_entries;

 private:
  enum class Built { Nothing, Records, NeighbourLists };

  NeighbourGaps CalcNeighbourGaps(size_t recordIndex) const;
  Nearest FindNearestNeighbour(Position entry, Tag tag, ShapeSides side);

  Built m_built = Built::Nothing;
  tagRECT m_referenceBox;
  tagRECT m_unionBox = kEmptyUnion;
  std::vector<Record> m_records;
  mutable std::vector<std::optional<NeighbourGaps>> m_gaps;  // by record
  std::vector<Neighbours> m_neighbours;                      // by entry position
};
