/*
 * Goes down through the frames to the form zones and breaks up the table cells that hold mixed
 * content. Such a cell first gets a table of its own, built from its content, and the nested
 * tables are then merged into the outer grid together. Content that yields no grid moves into
 * areas beside the table, if the table's area sits directly in a frame.
 */
#include "ReadOrder/detector/PreProcessFormFrames.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/table/NupaLTable.h"

namespace {

constexpr OverlapLimits kFieldOverlap{
    .maxOverlapX = 80, .maxOverlapY = 80, .minKeptPercentX = 90, .minKeptPercentY = 90};

void RemoveEmptyFormGroups(NupaNode& cell) {
  // Works on a copy, since discarding a group changes the cell's own list.
  for (const NupaNodePtr& child : NodesOf(cell.m_list)) {
    if (child.Is(NodeType::FormGroup) && child->m_list.empty()) DiscardNode(child);
  }
}

// Three text lines are not mixed, and neither is a single field; two lines and a field are.
bool HasMixedContent(const NupaNode& cell) {
  return cell.m_list.size() > 1 && CountChildrenOfType(cell, NodeType::TextLine) < std::ssize(cell.m_list);
}

// False when no grid can be laid over the content.
bool NestContentInTable(NupaNode& cell) {
  const Ref<NupaLTable> table = MakeNode<NupaLTable>();
  table->SetStorage(cell.m_storage);
  table->m_shape = cell.m_shape;
  table->BuildFromNodes(NodeList(cell.m_list), kFieldOverlap);
  // The table joins the cell only when it has a grid. Otherwise the caller puts the cell on its
  // list for `MoveContentToAreas`.
  if (table->m_list.empty()) return false;
  AppendChildNode(cell, table);
  return true;
}

void MergeNestedGrids(NupaLTable& table) {
  table.FlattenNestedTables();
  table.SimplifyGrid();
  // Must follow the two steps above, which change the grid that the cell shapes are worked out
  // from, starting at the table's top left corner.
  table.m_grid.UpdateCellShapes(table.Box().left, table.Box().top);
}

// Each child gets an area of its own with the child's shape. The cell itself stays in the table.
void MoveContentToAreas(NupaNode& cell, NupaNode& frame) {
  for (const NupaNodePtr& child : NodesOf(cell.m_list)) {
    const Ref<NupaLArea> area = CreateChildNode<NupaLArea>(frame);
    AppendChildNode(*area, child);
    area->m_shape = child->m_shape;
    area->m_areaType |= LAT_FormContent | LAT_OutOfCell;
  }
}

void SplitMixedCells(NupaLArea& tableArea) {
  const Ref<NupaLTable> table = FindChildOfType(tableArea, NodeType::Table).As<NupaLTable>();
  bool hasNestedTable = false;
  NodeList cellsWithoutGrid;
  // The cells are gathered before any table is nested, so the cells of the new tables are not
  // split in turn.
  for (const NupaNodePtr& cell : CollectNodesOfType(tableArea, NodeType::Cell)) {
    RemoveEmptyFormGroups(*cell);
    if (!HasMixedContent(*cell)) continue;
    if (NestContentInTable(*cell)) {
      hasNestedTable = true;
    } else {
      cellsWithoutGrid.push_back(cell);
    }
  }

  if (hasNestedTable && table) MergeNestedGrids(*table);
  // The frame is where the new areas would go; without one, the fields stay in their cells.
  if (!tableArea.m_Parent.Is(NodeType::Frame)) return;
  for (const NupaNodePtr& cell : cellsWithoutGrid) MoveContentToAreas(*cell, *tableArea.m_Parent);
}

}  // namespace

void PreProcessFormFrames(NupaLFramed& frame) {
  // A form zone is handled with all the areas below it, so the descent ends here.
  if (frame.HasFlag(LFT_FormZone)) {
    for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(frame)) {
      if (area->IsTable()) SplitMixedCells(*area);
    }
    return;
  }
  for (const auto& inner : NodesOf<NupaLFramed>(CollectContent(frame, {NodeType::Frame}))) PreProcessFormFrames(*inner);
}
