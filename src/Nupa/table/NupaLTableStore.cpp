// A logical table in the store.
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/TabLink.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "dorvu/Area.h"
#include "dorvu/Table.h"

namespace {

void CopySizes(const int32_t* fromStore, int32_t count, std::vector<int32_t>& sizes) {
  // Copies no more than the vector holds: 5 sizes from the store for 3 rows fill 3 entries, and a
  // negative count copies none. A null pointer leaves the sizes as they are.
  if (fromStore) std::copy_n(fromStore, std::clamp<ptrdiff_t>(count, 0, std::ssize(sizes)), sizes.begin());
}

}  // namespace

// The table's own data is read whatever the filter says; the filter decides only about the
// physical tables and the cells. By the time the children are loaded, LoadOwnData has returned and
// closed the table again, which is why it hands back ids.
void NupaLTable::Load(const NupaLoadFilter& filter) {
  const StoreIds ids = LoadOwnData();
  if (FilterAccepts(filter, L_OT_LTABLE)) LoadChildren(ids, filter);
}

NupaLTable::StoreIds NupaLTable::LoadOwnData() {
  StoreIds ids;
  NUPA_STORE_CALL(L_LTOpenLTable(m_ownID));
  // Without a store object there is nothing to read or close, and the empty ids make LoadChildren
  // create no cells.
  if (!IsInStore()) return ids;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LTCloseLTable, m_ownID);
  RegisterInStorage();
  for (const TypedObjId& pTable : NUPA_STORE_CHILDREN(L_LTInitPTableIterator, L_LTNextPTable, m_ownID)) {
    ids.pTables.push_back(pTable.id);
  }
  // Emptied first, so that nothing of an earlier shape is left when the table is loaded again.
  m_shape = {};
  NUPA_LOAD_SHAPE(L_LTGetShape, m_ownID, m_shape);
  NUPA_STORE_CALL(L_LTGetTableType(m_ownID, &m_type));
  NUPA_STORE_CALL(L_LTGetRenderTable(m_ownID, &m_render));
  NUPA_STORE_CALL(L_LTGetAlignment(m_ownID, &m_alignment));
  NUPA_STORE_CALL(L_LTGetLeftIndent(m_ownID, &m_leftIndent));
  NUPA_STORE_CALL(L_LTGetRightIndent(m_ownID, &m_rightIndent));
  NUPA_STORE_CALL(L_LTGetSpaceBefore(m_ownID, &m_spaceBefore));
  NUPA_STORE_CALL(L_LTGetSpaceAfter(m_ownID, &m_spaceAfter));
  ids.cells = LoadGrid();
  // The next node in the tab order may not be loaded yet, so its id is resolved later, in
  // LoadLinks.
  LoadLinksLater(*this);
  return ids;
}

std::vector<LS_OBJID> NupaLTable::LoadGrid() {
  // Starting from the present size leaves the grid as it is if the call fills in nothing.
  int32_t rowNumber = m_grid.rows;
  int32_t colNumber = m_grid.columns;
  NUPA_STORE_CALL(L_LTGetRowColNumber(m_ownID, &rowNumber, &colNumber));
  m_grid.Resize(rowNumber, colNumber);
  const int32_t* rowColSize = nullptr;
  NUPA_STORE_CALL(L_LTGetRows(m_ownID, &rowNumber, &rowColSize));
  // The pointer goes back to null, so that row heights cannot be taken for column widths if the
  // next call does not set it.
  CopySizes(std::exchange(rowColSize, nullptr), rowNumber, m_grid.rowHeights);
  NUPA_STORE_CALL(L_LTGetCols(m_ownID, &colNumber, &rowColSize));
  CopySizes(rowColSize, colNumber, m_grid.columnWidths);

  std::vector<LS_OBJID> cellIds;
  for (int32_t row = 0; row < rowNumber; ++row) {
    for (int32_t col = 0; col < colNumber; ++col) {
      LS_OBJID cellId;
      NUPA_STORE_CALL(L_LTGetLCellInGrid(m_ownID, row, col, &cellId));
      // A slot without a cell is a hole: it adds no id, but its borders are still read.
      if (cellId) cellIds.push_back(cellId);
      _LS_BORDER cellBorder;
      NUPA_STORE_CALL(L_LTGetBorderStyle(m_ownID, row, col, &cellBorder));
      m_grid.SetCellBorders(col, row, cellBorder);
    }
  }
  return cellIds;
}

void NupaLTable::LoadChildren(const StoreIds& ids, const NupaLoadFilter& filter) {
  if (FilterAccepts(filter, L_OT_LTABLE, L_OT_PTABLE)) {
    for (const LS_OBJID id : ids.pTables) {
      // A physical table that is not loaded is left out: the list is written back entry by entry.
      if (const NupaNodePtr pTable = FindNodeInStorage(*this, id)) m_pTables.push_back(pTable);
    }
  }
  if (!FilterAccepts(filter, L_OT_LTABLE, L_OT_LCELL)) return;
  const GridLines lines(m_grid, Box());
  for (const LS_OBJID id : ids.cells) {
    // The order matters: Load brings the ranges, which the cell map and the box on the grid both
    // depend on.
    const auto cell = CreateChildNode<NupaLCell>(*this, id);
    cell->Load(nullptr);  // always whole
    m_grid.FillCellMap(cell);
    cell->m_shape.AddRect(lines.BoxOf(cell->m_rowRange, cell->m_colRange));  // the store keeps no shape for a cell
  }
}

void NupaLTable::LoadLinks() {
  LS_OBJID nextTabId;
  NUPA_STORE_CALL(L_LTGetNextTab(m_ownID, &nextTabId));
  if (nextTabId) m_nextTab = FindNodeInStorage(*this, nextTabId);
}

void NupaLTable::WriteTree(LS_OBJID parentId, NodeType /*parentType*/) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LTOpenLTable(m_ownID));
  } else if (!AdoptStoreObject(*this, L_LAAddLTable(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LTCloseLTable, m_ownID);
  for (const NupaNodePtr& pTable : m_pTables) {
    // A physical table without a store object is left out, so those to be linked have to be
    // written before this table.
    if (pTable->IsInStore()) NUPA_STORE_CALL(L_LTAddPTable(m_ownID, pTable->m_ownID));
  }
  // The store gets bare pointers with the row and column numbers as counts, so both vectors must
  // have exactly that many entries.
  m_grid.Resize(m_grid.rows, m_grid.columns);
  NUPA_STORE_CALL(L_LTSetRows(m_ownID, m_grid.rows, m_grid.rowHeights.data()));
  NUPA_STORE_CALL(L_LTSetCols(m_ownID, m_grid.columns, m_grid.columnWidths.data()));
  WriteAttributes();
  for (const Ref<NupaLCell>& cell : CollectNodes<NupaLCell>(*this)) cell->WriteTree(m_ownID, NodeType::None);
}

// Expects the table to be open, as WriteTree leaves it.
void NupaLTable::WriteAttributes() {
  NUPA_STORE_CALL(L_LTSetRenderTable(m_ownID, m_render));
  NUPA_STORE_CALL(L_LTSetAlignment(m_ownID, m_alignment));
  NUPA_STORE_CALL(L_LTSetLeftIndent(m_ownID, m_leftIndent));
  NUPA_STORE_CALL(L_LTSetRightIndent(m_ownID, m_rightIndent));
  NUPA_STORE_CALL(L_LTSetSpaceBefore(m_ownID, m_spaceBefore));
  NUPA_STORE_CALL(L_LTSetSpaceAfter(m_ownID, m_spaceAfter));
  for (int32_t row = 0; row < m_grid.rows; ++row) {
    for (int32_t column = 0; column < m_grid.columns; ++column) {
      // The store call takes ranges, so a single slot is given as a range of one row and one
      // column.
      const _LS_COUNTRANGE rowRange{row, row};
      const _LS_COUNTRANGE colRange{column, column};
      _LS_TABLELINES tableLines;
      m_grid.GetCellBorders(tableLines.outer, column, row);
      NUPA_STORE_CALL(L_LTSetBorderStyle(m_ownID, rowRange, colRange, tableLines));
    }
  }
  WriteTabLink(*this, m_nextTab);
  NUPA_STORE_CALL(L_LTSetShape(m_ownID, m_shape.ToStore()));
  const Ref<NupaLArea> area = m_Parent.As<NupaLArea>();
  // This changes the node as well as the store: after saving, a table in such an area keeps the
  // layout type in memory.
  if (area && (area->m_areaType & LAT_Synthetic)) m_type = L_TT_LAYOUT;
  NUPA_STORE_CALL(L_LTSetTableType(m_ownID, m_type));
}

void NupaLTable::SaveLinks() { SaveTabLink(*this, m_nextTab); }

RECERR NupaLTable::DeleteInStore() { return NUPA_STORE_CALL(L_LTDeleteLTable(m_ownID)); }

// Only creates the object and closes it again. Sizes, attributes and cells reach the store through
// WriteTree.
void NupaLTable::AddToStore(const NupaNodePtr& parent) {
  AdoptStoreObject(*this, L_LAAddLTable(RequiredParentId(parent, NodeType::Area)));
  L_LTCloseLTable(m_ownID);
}

void NupaLTable::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  AdoptStoreObject(*this, L_LAInsertLTable(RequiredParentId(parent, NodeType::Area), IdOrNull(sibling)));
  L_LTCloseLTable(m_ownID);
}
