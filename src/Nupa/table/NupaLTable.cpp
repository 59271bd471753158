/*
 * Builds, copies, resizes and takes apart a logical table. A cell stands in it twice, as a child
 * in m_list and in the slots of m_grid's cell map, so code that adds a cell first sets its ranges
 * and then calls FillCellMap. Copying from another table and building from a physical one both
 * empty the table first, then take over sizes and borders, then create the cells. Changes at a
 * side go either to the indent or to the box, the children and the column widths together.
 */
#include "Nupa/table/NupaLTable.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideEdge.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLCell.h"

namespace {

// The cell map and the slot backgrounds are not copied. The map must be filled by the caller,
// because its entries have to be the new table's own cells.
void CopySizesAndBorders(CellGrid& grid, const CellGrid& source) {
  grid.Resize(source.rows, source.columns);
  grid.rowHeights = source.rowHeights;
  grid.columnWidths = source.columnWidths;
  for (int32_t row = 0; row < source.rows; ++row) {
    for (int32_t column = 0; column < source.columns; ++column) {
      _LS_BORDER borders;
      source.GetCellBorders(borders, column, row);
      grid.SetCellBorders(column, row, borders);
    }
  }
}

void TakeOverText(NupaNode& node, const NupaNode& source) {
  node.m_secondList = source.m_secondList;
  node.m_Range = source.m_Range;
  node.m_charNumber = source.m_charNumber;
  node.m_sign = source.m_sign;
}

// Has to run before FillCellMap, which is handed nothing but the cell and so depends on the ranges
// set here.
template <class SourceCell>
void TakeOverPlace(NupaLCell& cell, const SourceCell& source) {
  cell.m_rowRange = source.m_rowRange;
  cell.m_colRange = source.m_colRange;
  cell.m_row = source.m_row;
  cell.m_col = source.m_col;
}

// Whether a line runs along the outer side of the column, or ends there.
bool ShowsLine(const CellGrid& grid, int32_t column, _LS_LINEATTR _LS_BORDER::*outerSide) {
  for (int32_t row = 0; row < grid.rows; ++row) {
    _LS_BORDER borders;
    grid.GetCellBorders(borders, column, row);
    if (IsDrawnLine(borders.*outerSide) || IsDrawnLine(borders.top) || IsDrawnLine(borders.bottom)) return true;
  }
  return false;
}

// What the outer column cannot give up is taken from the next.
template <class Iterator>
void ResizeColumns(Iterator width, Iterator end, int32_t delta) {
  for (; width != end && delta != 0; ++width) {
    const int32_t wanted = *width + delta;
    *width = std::max(wanted, 0);
    // The rest goes on to the next column: widths 100 and 300 with a delta of -150 give 0 and a
    // rest of -50, then 250 and a rest of 0, which ends the loop. A positive delta is used up by
    // the first column. A rest that no column can give up is dropped.
    delta = wanted - *width;
  }
}

void DiscardWithZone(const Ref<NupaLArea>& area) {
  // The area's link is cleared before the zone is discarded, so the area does not point to it
  // meanwhile.
  if (area->m_pZone) DiscardNode(std::exchange(area->m_pZone, nullptr));
  DiscardNode(area);
}

}  // namespace

void NupaLTable::ReleaseReferences() {
  DropOwnLinks();
  NupaNode::ReleaseReferences();
}

void NupaLTable::ClearLinks() {
  DropOwnLinks();
  NupaNode::ClearLinks();
}

void NupaLTable::DropOwnLinks() {
  m_nextTab.reset();
  m_grid.Clear();
  m_pTables.clear();
}

// Unlike DropOwnLinks, this removes the children too and keeps m_nextTab, so a refilled table
// keeps its place in the tab order.
void NupaLTable::DropContent() {
  for (const NupaNodePtr& child : NodesOf(m_list)) RemoveChild(child);
  m_secondList.clear();
  m_grid.Clear();
  m_pTables.clear();
}

void NupaLTable::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const auto table = source.As<NupaLTable>();
  // A source of another class has given its common attributes by now and has nothing more to
  // offer.
  if (!table) return;
  m_type = table->m_type;
  m_render = table->m_render;
  m_alignment = table->m_alignment;
  m_leftIndent = table->m_leftIndent;
  m_rightIndent = table->m_rightIndent;
  m_spaceBefore = table->m_spaceBefore;
  m_spaceAfter = table->m_spaceAfter;
}

void NupaLTable::CopyTable(const NupaNodePtr& source) {
  CopyAttributes(source);
  const auto table = source.As<NupaLTable>();
  // Must come before DropContent: a table copied onto itself would otherwise lose its cells before
  // they are read.
  if (!table || table == this) return;
  DropContent();
  m_secondList = table->m_secondList;
  m_pTables = table->m_pTables;
  CopySizesAndBorders(m_grid, table->m_grid);
  for (const NupaNodePtr& child : table->m_list) {
    const NupaNodePtr copy = CreateChildNode(*this, child->GetType());
    if (const auto cell = copy.As<NupaLCell>()) {
      cell->CopyAttributes(child);
      TakeOverPlace(*cell, *child.As<NupaLCell>());
      m_grid.FillCellMap(cell);
    } else {
      copy->Copy(child);
    }
  }
}

// The source is taken by value, which keeps it alive when DropContent clears an m_pTables that
// held it.
void NupaLTable::BuildFromPTable(Ref<NupaPTable> source) {
  DropContent();
  TakeOverText(*this, *source);
  m_shape = source->m_shape;
  m_type = source->m_type;
  m_render = L_RT_GRID;
  m_alignment = L_ALIGN_LEFT;
  CopySizesAndBorders(m_grid, source->m_grid);
  for (int32_t row = 0; row < m_grid.rows; ++row) {
    for (int32_t column = 0; column < m_grid.columns; ++column) {
      m_grid.SetCellBackground(source->m_grid.GetCellBackground(column, row), column, row);
    }
  }
  for (const Ref<NupaPCell>& physical : CollectNodes<NupaPCell>(*source)) {
    const auto cell = CreateChildNode<NupaLCell>(*this);
    physical->m_lCell = cell;
    cell->m_shape.AddRect(physical->Box());
    cell->m_backgroundColor = physical->m_backgroundColor;
    cell->m_txtDirection = physical->m_txtDirection;
    // Only the list is copied: the same child nodes now stand in both cells, and a change to one
    // of them shows in both.
    cell->m_list = physical->m_list;
    TakeOverText(*cell, *physical);
    TakeOverPlace(*cell, *physical);
    m_grid.FillCellMap(cell);
  }
  m_pTables = {source};
}

void NupaLTable::ExtendLeft(int32_t delta) {
  // An indent that is not 0 takes the whole delta in either direction. With a line at the side,
  // +30 makes the indent 30, a following -30 brings it back to 0, and a further -30 resizes the
  // columns.
  if (m_leftIndent != 0 || (delta > 0 && ShowsLine(m_grid, 0, &_LS_BORDER::left))) {
    m_leftIndent += delta;
  } else if (delta != 0) {
    // The box moves first, because the children are then clipped against it.
    NupaNode::ExtendLeft(delta);
    for (const NupaNodePtr& child : m_list) SideEdge::Left().Clip(*child, *this);
    ResizeColumns(m_grid.columnWidths.begin(), m_grid.columnWidths.end(), delta);
  }
}

void NupaLTable::ExtendRight(int32_t delta) {
  if (m_rightIndent != 0 || (delta > 0 && ShowsLine(m_grid, m_grid.columns - 1, &_LS_BORDER::right))) {
    m_rightIndent += delta;
  } else if (delta != 0) {
    NupaNode::ExtendRight(delta);
    for (const NupaNodePtr& child : m_list) SideEdge::Right().Clip(*child, *this);
    // Reverse iterators make the rightmost column the first to give way.
    ResizeColumns(m_grid.columnWidths.rbegin(), m_grid.columnWidths.rend(), delta);
  }
}

void NupaLTable::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Worked out before the base call, while m_orientation still tells how the table stood before
  // the turn.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  m_grid.ChangeOrientation(applied);
}

void NupaLTable::CollectCellContents(NodeList& contents) const {
  for (const Ref<NupaLCell>& cell : CollectNodes<NupaLCell>(*this)) {
    contents.insert(contents.end(), cell->m_list.begin(), cell->m_list.end());
  }
}

void NupaLTable::CleanupCellAreas() {
  for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(m_list)) {
    // The areas are collected before the list is cleared, since they are reached through it. What
    // else stood directly in the cell drops out.
    const std::vector<Ref<NupaLArea>> areas = CollectNodes<NupaLArea>(*cell);
    cell->m_list.clear();
    for (const Ref<NupaLArea>& area : areas) {
      AppendChildNodes(*cell, area->m_list);
      DiscardWithZone(area);
    }
  }
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(*this)) DiscardWithZone(area);
  for (const NupaNodePtr& child : NodesOf(m_list)) {
    if (child.Is<NupaLCell>()) continue;
    RemoveChild(child);
    child->ReleaseReferences();
  }
}

void NupaLTable::AttachToContainer(NupaNodePtr container) {
  // The table's parent is its area, so the default container is what holds that area. If there is
  // none, nothing is handed over.
  if (!container && m_Parent) container = m_Parent->m_Parent;
  for (const NupaNodePtr& child : NodesOf(m_list)) {
    if (container && !child.Is<NupaLCell>()) HandToContainer(*container, child, m_Parent);
  }
  // Comes last, as the table may not outlive it. The cells are not handed over, so contents still
  // needed must be taken out of them beforehand.
  DiscardNode(this);
}
