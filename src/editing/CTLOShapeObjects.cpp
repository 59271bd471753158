/*
 * Puts the layout shapes of a page's nodes into a list that an edit can query by place and by tag.
 * The builders at the end tag the entries as they add them and build the list once, after the
 * last. Splitting areas into columns needs no list, only the areas' boxes.
 */
#include "editing/CTLOShapeObjects.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/NodeLookup.h"

namespace {

// Without ids nothing matches, so every entry gets `kOther`.
CTLOShapeObjects ShapesOf(const NodeList& nodes, std::span<const LS_OBJID> selectedIds = {}) {
  CTLOShapeObjects shapes;
  for (const NupaNodePtr& node : nodes) {
    // Only what takes room: an article or a font named too would be moved into a new frame, which the store refuses
    // halfway; the command's redo would stop there as well, and the next redo would report done what it did not do.
    const bool selected = kLayoutTLOs.Contains(node->GetType()) && std::ranges::count(selectedIds, node->m_ownID) != 0;
    shapes.AddNode(node->GetShapeByKind(ShapeKind::Layout), node,
                   selected ? CTLOShapeObjects::kSelected : CTLOShapeObjects::kOther);
  }
  shapes.Build(CTLOShapeObjects::BuildMode::WithNeighbourLists);
  return shapes;
}

// Expects the areas sorted by top, as only neighbours are compared. Boxes that touch are stacked:
// a bottom of 100 above a top of 100 passes, 101 collides.
bool AreStacked(const NodeList& areas) {
  const auto collide = [](const NupaNodePtr& upper, const NupaNodePtr& lower) {
    return upper->Box().bottom > lower->Box().top;
  };
  return std::ranges::adjacent_find(areas, collide) == areas.end();
}

}  // namespace

bool CTLOShapeObjects::AddNodeShape(const NupaShape& shape, const NupaNodePtr& node, Tag tag) {
  const auto hasSameBox = [&shape](const Entry& entry) { return entry.shape.boundingRect == shape.boundingRect; };
  if (!Contains(ReferenceBox(), shape.boundingRect) || std::ranges::any_of(m_entries, hasSameBox)) return false;
  // Any tag but `kSelected` is stored as `kOther`, so that a filter value such as `Tag::Any` never
  // marks an entry.
  AddNode(shape, node, tag == kSelected ? kSelected : kOther);
  Build(BuildMode::GapsOnly);
  return true;
}

CTLOShapeObjects::Positions CTLOShapeObjects::GetSelectedEntries() {
  Positions selected;
  for (Position entry = begin(); entry != end(); ++entry) {
    if (entry->tag == kSelected) selected.push_back(entry);
  }
  return selected;
}

NodeList CTLOShapeObjects::CollectSelectedTextAreas() {
  NodeList areas;
  for (const Position entry : GetSelectedEntries()) CollectNodesOfType(*entry->node, NodeType::Area, areas);
  return areas;
}

// Stays all 0 also when none of the selected entries has a box.
tagRECT CTLOShapeObjects::SelectionBox() {
  tagRECT box{};
  for (const Position entry : GetSelectedEntries()) {
    // A loaded rule line has no shape, and would pull the box to the page's corner.
    if (!IsVoidRect(entry->shape.boundingRect)) box = UnionFromZero(box, entry->shape.boundingRect);
  }
  return box;
}

NodeList CTLOShapeObjects::FindOverlappingNodes(const NupaShape& shape, Tag tag) {
  NodeList nodes;
  for (const Position entry : FindOverlapping(shape, OverlapTest::Rectangles, tag)) nodes.push_back(entry->node);
  return nodes;
}

CTLOShapeObjects::Positions CTLOShapeObjects::FindInBand(int32_t top, int32_t bottom, Tag tag) {
  Positions found;
  for (Position entry = begin(); entry != end(); ++entry) {
    if (tag != Tag::Any && entry->tag != tag) continue;
    if (OverlapsVertically(entry->shape.boundingRect, {0, top, 0, bottom})) found.push_back(entry);
  }
  return found;
}

std::vector<CTLOShapeObjects::Column> CTLOShapeObjects::SplitIntoColumns(NodeList areas) {
  // Each area is compared with the last column only, which is enough once they come in order of
  // their left edges.
  SortNodesByKey(areas, NodeKey::Left);
  std::vector<Column> columns;
  for (const NupaNodePtr& area : areas) {
    const tagRECT& box = area->Box();
    // Areas from 0 to 100, 50 to 180 and 180 to 250 give two columns: the second area starts
    // inside the first column and widens it to 180, the third starts right at that edge and opens
    // a new one.
    if (columns.empty() || box.left >= columns.back().right) columns.push_back({box.left, box.right, {}});
    columns.back().right = std::max(columns.back().right, box.right);
    columns.back().areas.push_back(area);
  }
  for (Column& column : columns) {
    SortNodesByKey(column.areas, NodeKey::Top);
    if (!AreStacked(column.areas)) return {};
  }
  return columns;
}

// Only the page's direct children are entered, so an id of anything deeper selects nothing.
CTLOShapeObjects BuildTLOShapes(const NupaLogPage& page, std::span<const LS_OBJID> ids) {
  return ShapesOf(page.m_list, ids);
}

CTLOShapeObjects CollectPageAreaShapes(const NupaLogPage& page) {
  return ShapesOf(CollectNodesOfType(page, NodeType::Area));
}

CTLOShapeObjects CollectPageZoneShapes(const NupaPhysPage& page) {
  return ShapesOf(CollectNodesOfType(page, NodeType::PZone));
}
