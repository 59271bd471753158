#include "ReadOrder/grow/ExpandFrameTree.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/grow/EdgeMoves.h"

namespace {

constexpr size_t kMaxLevelEntries = 100;
constexpr VerticalMoves kNoLimits{kMaxCoordinate, kMaxCoordinate};

// The nodes of one level of the tree, which share the room of their container.
class Level {
 public:
  Level(const NupaShape& room, ShapeSides sides) : m_index(room), m_sides(sides) {}

  void Add(const NodeList& nodes) { m_index.AddNodes(nodes); }
  // False for a level that is too crowded to work on.
  bool Build() {
    if (m_index.size() > kMaxLevelEntries) return false;
    m_index.Build();
    return true;
  }

  // The node is one of those added.
  void Expand(NupaNode& node, VerticalMoves limits = kNoLimits) {
    NupaNodeShapeObject::Entry& entry = *m_index.Find(&node);

    NeighbourGaps room = m_index.GapsAround(entry);
    if (HasSide(m_sides, ShapeSides::Left)) node.ExtendLeft(Granted(-std::exchange(node.m_expand2left, 0), room.left));
    if (HasSide(m_sides, ShapeSides::Right)) {
      node.ExtendRight(Granted(std::exchange(node.m_expand2right, 0), room.right));
    }
    Refresh(entry);

    room = m_index.GapsAround(entry);
    if (HasSide(m_sides, ShapeSides::Top)) {
      node.ExtendTop(Granted(-std::exchange(node.m_expand2up, 0), std::min(room.up, limits.up)));
    }
    if (HasSide(m_sides, ShapeSides::Bottom)) {
      node.ExtendBottom(Granted(std::exchange(node.m_expand2down, 0), std::min(room.down, limits.down)));
    }
    Refresh(entry);
  }

 private:
  static int32_t Granted(int32_t wanted, int32_t room) { return std::max(std::min(wanted, room), 0); }

  void Refresh(NupaNodeShapeObject::Entry& entry) {
    entry.shape = entry.node->m_shape;
    m_index.Build();
  }

  NupaNodeShapeObject m_index;
  ShapeSides m_sides;
};

bool HasPendingExpansion(const NupaNode& node) {
  return node.m_expand2up != 0 || node.m_expand2left != 0 || node.m_expand2down != 0 || node.m_expand2right != 0;
}

NupaShape WithRoomOf(NupaShape room, const NodeList& nodes) {
  room.AddRect(UnionOfLayoutBoxes(nodes));
  return room;
}

NodeList Joined(NodeList first, const NodeList& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Takes the picture that fills a text-on-image frame out of the list, and returns it.
NupaNodePtr TakeBackgroundPicture(const NupaLFramed& frame, NodeList& nodes) {
  if (!frame.HasFlag(LFT_TextOnImage)) return nullptr;
  const tagRECT& box = frame.Box();
  const tagRECT corrected{box.left + frame.m_expand2left, box.top + frame.m_expand2up, box.right - frame.m_expand2right,
                          box.bottom - frame.m_expand2down};
  const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const NupaNodePtr& node) {
    return IsPictureArea(node) && (node->Box() == box || Contains(node->Box(), corrected));
  });
  if (found == nodes.end()) return nullptr;
  const NupaNodePtr picture = *found;
  nodes.erase(found);
  return picture;
}

bool LiesBeside(const tagRECT& a, const tagRECT& b) { return a.right <= b.left || a.left >= b.right; }

// It stands above or beside one of the multi-columns, or below the last.
bool LimitsMultiColumns(const tagRECT& object, const MultiColumnList& multiColumns) {
  for (const Ref<NupaLMultiColumn>& multiColumn : multiColumns) {
    const tagRECT& band = multiColumn->Box();
    if (band.bottom > object.top && (band.top >= object.bottom || LiesBeside(object, band))) return true;
  }
  return !multiColumns.empty() && multiColumns.back()->Box().bottom <= object.top;
}

NodeList MultiColumnsAndTheirLimits(const NupaLFramed& frame, const NupaNodePtr& background) {
  NodeList nodes;
  for (const NupaNodePtr& object : frame.m_frames) {
    if (object != background && LimitsMultiColumns(object->Box(), frame.m_multiColumns)) nodes.push_back(object);
  }
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    nodes.push_back(multiColumn);
    for (const NupaNodePtr& object : multiColumn->m_frames) {
      if (LiesBeside(object->Box(), multiColumn->Box())) nodes.push_back(object);
    }
  }
  return nodes;
}

VerticalMoves RoomInColumn(const NupaLColumn& column, NodeList::const_iterator position) {
  const tagRECT& box = (*position)->Box();
  int32_t top = column.Box().top;
  int32_t bottom = column.Box().bottom;
  if (position != column.m_areas.begin() && std::prev(position)->Is(NodeType::Area)) {
    top = std::max(top, (*std::prev(position))->Box().bottom);
  }
  if (const auto next = std::next(position); next != column.m_areas.end() && next->Is(NodeType::Area)) {
    bottom = std::min(bottom, (*next)->Box().top);
  }
  return {box.top - top, bottom - box.bottom};
}

void ExpandColumnTree(const tagRECT& oldBox, NupaLColumn& column, const NodeList& obstacles, ShapeSides sides) {
  NupaShape room = column.m_shape;
  if (const Ref<NupaLMultiColumn> parent = column.m_Parent.As<NupaLMultiColumn>()) {
    room = WithRoomOf(room, parent->m_frames);
  }
  Level level(WithRoomOf(room, obstacles), sides);
  level.Add(column.m_areas);
  level.Add(obstacles);
  if (!level.Build()) return;

  for (auto position = column.m_areas.begin(); position != column.m_areas.end(); ++position) {
    NupaNode& node = **position;
    // What was flush with the column stays so.
    if (node.Box().left == oldBox.left) node.m_expand2left = column.Box().left - oldBox.left;
    if (node.Box().right == oldBox.right) node.m_expand2right = column.Box().right - oldBox.right;
    level.Expand(node, RoomInColumn(column, position));
    if (NupaLFramed* frame = node.As<NupaLFramed>()) ExpandFrameTree(*frame, obstacles, sides);
  }
}

void ExpandMultiColumnTree(NupaLMultiColumn& multiColumn, const NodeList& obstacles, ShapeSides sides) {
  const NodeList objects = Joined(obstacles, multiColumn.m_frames);
  Level level(WithRoomOf(multiColumn.m_shape, multiColumn.m_frames), sides);
  level.Add(ToNodeList(multiColumn.m_columns));
  for (const NupaNodePtr& object : objects) {
    for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
      if (!Overlaps(object->m_shape, column->m_shape)) level.Add({object});
    }
  }
  if (!level.Build()) return;

  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    const tagRECT oldBox = column->Box();
    if (HasPendingExpansion(*column)) level.Expand(*column);
    ExpandColumnTree(oldBox, *column, objects, sides);
  }
}

// An edge that is outside the container already is not held back by it.
VerticalMoves RoomInContainer(const NupaNode& object) {
  NupaNodePtr container = object.m_Parent;
  if (!container) return kNoLimits;
  if (container.Is(NodeType::Column) && container->m_Parent.Is(NodeType::Frame)) container = container->m_Parent;
  const int32_t up = object.Box().top - container->Box().top;
  const int32_t down = container->Box().bottom - object.Box().bottom;
  return {up < 0 ? kMaxCoordinate : up, down < 0 ? kMaxCoordinate : down};
}

void ExpandFrameObjects(NupaLFramed& frame, const NodeList& obstacles, ShapeSides sides) {
  if (!frame.m_shape.IsSet()) return;
  NodeList objects = CollectContent(frame, {NodeType::Area, NodeType::Frame});
  TakeBackgroundPicture(frame, objects);
  Level level(WithRoomOf(frame.m_shape, obstacles), sides);
  level.Add(objects);
  if (!level.Build()) return;

  for (const NupaNodePtr& object : objects) {
    if (HasPendingExpansion(*object) && IsTransparent(*object)) level.Expand(*object, RoomInContainer(*object));
    if (NupaLFramed* inner = object->As<NupaLFramed>()) ExpandFrameTree(*inner, obstacles, sides);
  }
}

}  // namespace

void ExpandFrameTree(NupaLFramed& frame, const NodeList& obstacles, ShapeSides sides) {
  if (frame.HasFlag(LFT_FormZone)) return;
  NodeList objects = Joined(obstacles, frame.m_frames);
  const NupaNodePtr background = TakeBackgroundPicture(frame, objects);
  Level level(frame.m_shape, sides);
  level.Add(MultiColumnsAndTheirLimits(frame, background));
  if (!level.Build()) return;

  int32_t previousBottom = 0;
  for (auto position = frame.m_multiColumns.begin(); position != frame.m_multiColumns.end(); ++position) {
    NupaLMultiColumn& band = **position;
    if (!HasPendingExpansion(band)) {
      ExpandMultiColumnTree(band, frame.m_frames, sides);
      continue;
    }
    const auto next = std::next(position);
    const bool isLast = next == frame.m_multiColumns.end();
    level.Expand(band,
                 {band.Box().top - previousBottom, isLast ? kMaxCoordinate : (*next)->Box().top - band.Box().bottom});
    previousBottom = band.Box().bottom;
    ExpandMultiColumnTree(band, objects, sides);
    if (!band.m_columns.empty()) band.UpdateShape(false);
  }
  ExpandFrameObjects(frame, frame.m_frames, sides);
}

void ExpandChildren(NupaNode& node, bool recursive, ShapeSides sides) {
  if (node.Is(NodeType::Area) || !node.m_shape.IsSet()) return;
  Level level(node.m_shape, sides);
  level.Add(node.m_list);
  if (!level.Build()) return;

  for (const NupaNodePtr& child : node.m_list) {
    if (!HasPendingExpansion(*child)) continue;
    level.Expand(*child);
    if (recursive) ExpandChildren(*child, recursive, sides);
  }
}
