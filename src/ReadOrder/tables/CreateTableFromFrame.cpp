/*
 * Sorts a region into areas and separators, cuts copies of the areas into nested cells, and lets
 * BuildTableGrid turn those into a grid. Working on copies means that a failed attempt only has to
 * discard them, while the original nodes move only after the grid is done.
 */
#include "ReadOrder/tables/CreateTableFromFrame.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/shared/AreaLikeTypes.h"
#include "ReadOrder/tables/BuildTableGrid.h"
#include "ReadOrder/tables/CellBands.h"

namespace {

struct RegionContent {
  std::vector<Ref<NupaLArea>> areas;
  NodeList separators;  // rule lines, and frames that can be seen
};

// Level by level through the frames.
RegionContent SortOutRegion(const NodeList& nodes) {
  NodeList queue;
  for (const NupaNodePtr& node : nodes) CollectNodesOfTypes(*node, kAreaLikeTypes, queue);

  RegionContent content;
  for (; !queue.empty(); queue.pop_front()) {
    const NupaNodePtr& node = queue.front();
    if (const Ref<NupaLArea> area = node.As<NupaLArea>()) {
      content.areas.push_back(area);
      continue;
    }
    const bool isFrame = node.Is(NodeType::Frame);
    // A frame that stands out is a separator and is opened as well, so its areas still reach the
    // cells. Rule lines are separators without condition.
    if (!isFrame || StandsOut(*node)) content.separators.push_back(node);
    if (isFrame) queue.splice(queue.end(), CollectContent(*node, kAreaLikeTypes));
  }
  return content;
}

bool CanFillCell(const Ref<NupaLArea>& area) {
  // One area that is a table, or whose zone has the origin L_ZO_USER, is enough to refuse the
  // whole region.
  return !area->IsTable() && !(area->m_pZone && area->m_pZone->m_Origin == L_ZO_USER);
}

NodeList CopyAreas(const std::vector<Ref<NupaLArea>>& areas) {
  NodeList copies;
  for (const Ref<NupaLArea>& area : areas) {
    const Ref<NupaLArea> copy = MakeNode<NupaLArea>();
    copy->CopyWithZone(area, true);
    copies.push_back(copy);
  }
  return copies;
}

// Into columns and each of them into rows, or else the other way round. False when the areas cannot be parted.
bool CutIntoCells(NupaLTable& table, const NodeList& areas) {
  const bool isSingle = areas.size() == 1;
  // Columns are preferred when a gap runs down between the areas. With A above B on the left and C
  // on the right, the first cut gives A+B and C, the second parts A from B. A single area needs no
  // gap and gets one cell.
  const bool byColumns = isSingle || GroupNodesIntoBands(areas, BandAxis::Columns).size() > 1;
  AppendChildNodes(table, CreateCellsFromBands(areas, byColumns ? BandAxis::Columns : BandAxis::Rows));
  table.m_shape = ShapeFromNodeList(table.m_list);
  if (isSingle) return !table.m_list.empty();
  if (table.m_list.size() < 2) return false;

  for (const NupaNodePtr& band : table.m_list) {
    AppendChildNodes(*band, CreateCellsFromBands(band->m_list, byColumns ? BandAxis::Rows : BandAxis::Columns));
  }
  return true;
}

// Each is alone in its cell. One that is in no cell would be lost with the table's making.
bool AllHaveOwnCell(const NodeList& areas) {
  // Overlapping areas share a band in both directions and so end up in one cell; an area without a
  // shape is in no band and has no parent. Either makes the table fail.
  return std::ranges::all_of(
      areas, [](const NupaNodePtr& area) { return area->m_Parent && area->m_Parent->m_list.size() == 1; });
}

void ColorCells(const NupaNode& parent, uint32_t color) {
  for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(parent.m_list)) {
    cell->m_backgroundColor = color;
    ColorCells(*cell, color);
  }
}

NupaShape ShapeAround(NupaShape cells, const NodeList& separators) {
  cells.AddRect(ShapeFromNodeList(separators).boundingRect);
  return NupaShape(cells.boundingRect);
}

}  // namespace

Ref<NupaLTable> CreateTableFromFrame(const NodeList& nodes, const NupaShape& region, uint32_t cellBackground,
                                     bool adoptNodes) {
  const RegionContent content = SortOutRegion(nodes);
  if (content.areas.empty() || !std::ranges::all_of(content.areas, CanFillCell)) return nullptr;

  const Ref<NupaLTable> table = MakeNode<NupaLTable>();
  const NodeList copies = CopyAreas(content.areas);
  if (!CutIntoCells(*table, copies) || !AllHaveOwnCell(copies)) {
    for (const NupaNodePtr& copy : copies) DiscardNode(copy);
    table->ReleaseReferences();
    return nullptr;
  }

  // Coloured before the grid is built, so that backgrounds painted there from areas and frames
  // replace this colour.
  ColorCells(*table, cellBackground);
  // BuildTableGrid takes its outer edges from this shape, so it has to be set first.
  table->m_shape = region.IsSet() ? region : ShapeAround(table->m_shape, content.separators);
  if (!BuildTableGrid(*table, content.separators)) return nullptr;
  if (adoptNodes) {
    // Adopted only now, because BuildTableGrid removes the table's children. The loop uses the
    // result of NodesOf, as the list passed in may be the parent's own, which RemoveFromParent
    // changes.
    for (const NupaNodePtr& node : NodesOf(nodes)) {
      RemoveFromParent(node);
      AppendChildNode(*table, node);
    }
  }
  return table;
}
