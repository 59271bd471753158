/*
 * Keeps a physical table's grid and its cell nodes consistent while the table is loaded, written,
 * copied, turned or built from a logical table. Each cell is a child node and is also entered in
 * every grid slot that its row and column ranges cover, so a change to one side has to reach the
 * other. The grid's sizes come first in every direction: they decide which slots exist before
 * borders and cells are attached. Loading runs in two steps, with the cell ids gathered in the
 * first and turned into nodes in the second.
 */
#include "Nupa/physical/NupaPTable.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "dibrel/Format.h"
#include "dorvu/Names.h"
#include "dorvu/PhysicalTable.h"
#include "dorvu/Zone.h"

namespace {

// Row by row.
template <class Visit>
void ForEachSlot(const CellGrid& grid, Visit visit) {
  // Visitors receive the column before the row, whereas the store calls here take the row first. A
  // grid without rows or columns gets no visit.
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; ++column) visit(column, row);
  }
}

_LS_BORDER BordersAt(const CellGrid& grid, int32_t column, int32_t row) {
  _LS_BORDER borders;
  grid.GetCellBorders(borders, column, row);
  return borders;
}

void EnterCell(CellGrid& grid, const Ref<NupaPCell>& cell) {
  // A merged cell is entered in each slot it covers: rows 0 to 1 in column 2 fill two slots. The
  // ranges must therefore be set before this call.
  if (cell) grid.FillSlots(cell->m_colRange, cell->m_rowRange, cell);
}

// The sizes and the lines, without cells and backgrounds.
CellGrid BareCopy(const CellGrid& source) {
  CellGrid grid;
  // The slots must exist before borders can be set in them.
  grid.Resize(source.rows, source.columns);
  grid.rowHeights = source.rowHeights;
  grid.columnWidths = source.columnWidths;
  ForEachSlot(source,
              [&](int32_t column, int32_t row) { grid.SetCellBorders(column, row, BordersAt(source, column, row)); });
  return grid;
}

// Exactly `count` of them, whatever the array holds.
std::vector<int32_t> SizesOf(std::span<const int32_t> sizes, int32_t count) {
  std::vector<int32_t> result(sizes.begin(), sizes.end());
  // Missing sizes become 0 and surplus ones are dropped: {30, 40} with a count of 3 gives {30, 40,
  // 0}. A negative count gives an empty list.
  result.resize(std::max(count, 0));
  return result;
}

// Meant for a newly created cell, because the logical cell's box is added to the shape and does
// not replace it.
void FollowLogicalCell(NupaPCell& cell, const Ref<NupaLCell>& source) {
  cell.m_lCell = source;
  cell.m_shape.AddRect(source->Box());
  cell.m_rowRange = source->m_rowRange;
  cell.m_colRange = source->m_colRange;
  cell.m_row = source->m_row;
  cell.m_col = source->m_col;
  cell.m_backgroundColor = source->m_backgroundColor;
  cell.m_Range = source->m_Range;
  cell.m_charNumber = source->m_charNumber;
  cell.m_sign = source->m_sign;
}

// The anchor goes with the cell's first slot, which need not end up top left. `grid` is still unturned.
void TurnCell(NupaPCell& cell, const CellGrid& grid, _LE_ROTATION turn) {
  // Both ranges are copied first, as the assignments below overwrite them while the old values are
  // still needed.
  const _LS_COUNTRANGE rows = cell.m_rowRange;
  const _LS_COUNTRANGE columns = cell.m_colRange;
  const auto reversed = [](_LS_COUNTRANGE range, int32_t count) {
    return _LS_COUNTRANGE{count - 1 - range.high, count - 1 - range.low};
  };
  // In a grid of 3 rows and 2 columns, a cell over row 0 and columns 0 to 1 turns right into rows
  // 0 to 1 of column 2. Its first slot was at the left, so the anchor is now row 0, column 2, the
  // upper end.
  if (turn == L_ROT_RIGHT) {
    cell.m_rowRange = columns;
    cell.m_colRange = reversed(rows, grid.rows);
    cell.m_row = cell.m_rowRange.low;
    cell.m_col = cell.m_colRange.high;
  } else if (turn == L_ROT_LEFT) {
    // The same cell turned left covers rows 0 to 1 of column 0, and its anchor is row 1, the lower
    // end.
    cell.m_rowRange = reversed(columns, grid.columns);
    cell.m_colRange = rows;
    cell.m_row = cell.m_rowRange.high;
    cell.m_col = cell.m_colRange.low;
  } else if (turn == L_ROT_MIRRORED) {
    // Only the columns are reversed here, so the row range and the anchor's row stay. Any other
    // turn leaves the cell unchanged.
    cell.m_colRange = reversed(columns, grid.columns);
    cell.m_col = cell.m_colRange.high;
  }
}

void RotateGrid(CellGrid& grid, _LE_ROTATION turn) {
  // A merged cell turns up in several slots but may be turned only once, or its ranges would be
  // reversed again.
  NodeSet turned;
  ForEachSlot(grid, [&](int32_t column, int32_t row) {
    const Ref<NupaPCell> cell = grid.CellAt(column, row).As<NupaPCell>();
    if (cell && turned.insert(cell).second) TurnCell(*cell, grid, turn);
  });
  // The slots turn last, because TurnCell counts from the row and column numbers of the unturned
  // grid.
  grid.TurnSlots(turn);
}

void WriteSizesXml(DorvuInfoXMLWriter& writer, const char* listName, const char* name, std::span<const int32_t> sizes) {
  writer.BeginNode(listName);
  for (int32_t size : sizes) {
    const XmlElement element(writer, name);
    writer.AddAttribute("size", size);
  }
  writer.EndNode(listName);
}

// Gives one line per slot, headed by row and then column, with left, top, right and bottom in that
// order. Each side shows its style, its width and its colour in hexadecimal.
std::string BordersText(const CellGrid& grid) {
  const auto side = [](const _LS_LINEATTR& line) {
    return StrFormat("(%s,%d,%x)", BorderStyleName(line.type), line.width, line.color);
  };
  std::string text;
  ForEachSlot(grid, [&](int32_t column, int32_t row) {
    const _LS_BORDER borders = BordersAt(grid, column, row);
    text += StrFormat("[%d,%d]=l%s;t%s;r%s;b%s\n", row, column, side(borders.left), side(borders.top),
                      side(borders.right), side(borders.bottom));
  });
  return text;
}

}  // namespace

void NupaPTable::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  // A filter that refuses tables still gets the grid, the borders and the cell ids, just no cell
  // nodes.
  if (FilterAccepts(filter, L_OT_PTABLE)) LoadCells(filter);
}

void NupaPTable::LoadAttributes() {
  // Cleared before anything can fail, so that a repeated load does not collect ids twice and a
  // failed one leaves none behind.
  m_cellIds.clear();
  NUPA_STORE_CALL(L_PTOpenPTable(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PTClosePTable, m_ownID);
  RegisterInStorage();

  NUPA_LOAD_SHAPE(L_PTGetShape, m_ownID, m_shape);
  // Must precede the walk over the slots, which takes its limits from the grid.
  LoadGridSizes();
  NUPA_STORE_CALL(L_PTGetTableType(m_ownID, &m_type));
  ForEachSlot(m_grid, [this](int32_t col, int32_t row) {
    LS_OBJID cellId;
    NUPA_STORE_CALL(L_PTGetPCellInGrid(m_ownID, row, col, &cellId));
    // A slot for which the store names no cell adds no id, so positions in `m_cellIds` do not
    // correspond to slots.
    if (cellId) m_cellIds.push_back(cellId);
    _LS_BORDER cellBorder;
    if (Succeeded(NUPA_STORE_CALL(L_PTGetBorderStyle(m_ownID, row, col, &cellBorder)))) {
      m_grid.SetCellBorders(col, row, cellBorder);
    }
  });
}

void NupaPTable::LoadGridSizes() {
  int32_t rowNumber = 0;
  int32_t colNumber = 0;
  // On failure the grid keeps its former size and contents.
  if (Failed(NUPA_STORE_CALL(L_PTGetRowColNumber(m_ownID, &rowNumber, &colNumber)))) return;
  m_grid.Resize(rowNumber, colNumber);

  const int32_t* rowColSize = nullptr;
  // `rowNumber` now becomes the length of the returned array. The grid keeps the count from
  // L_PTGetRowColNumber, and SizesOf fits the heights to it.
  if (Succeeded(NUPA_STORE_CALL(L_PTGetRows(m_ownID, &rowNumber, &rowColSize)))) {
    m_grid.rowHeights = SizesOf(std::span(rowColSize, rowNumber), m_grid.rows);
  }
  if (Succeeded(NUPA_STORE_CALL(L_PTGetCols(m_ownID, &colNumber, &rowColSize)))) {
    m_grid.columnWidths = SizesOf(std::span(rowColSize, colNumber), m_grid.columns);
  }
}

// Relies on LoadAttributes having run, for both the ids and the grid that the cell boxes are
// measured from.
void NupaPTable::LoadCells(const NupaLoadFilter& filter) {
  if (!FilterAccepts(filter, L_OT_PTABLE, L_OT_PCELL)) return;
  const GridLines lines(m_grid, Box());
  for (LS_OBJID id : m_cellIds) {
    const Ref<NupaPCell> cell = CreateChildNode<NupaPCell>(*this, id);
    cell->Load({});
    // Comes after the cell's Load, which supplies the ranges that decide its slots.
    EnterCell(m_grid, cell);
    // The store makes a cell for every slot, and one that no cell of ours covered was written without a shape.
    // Formatted again, it would be fitted to the grid on three sides only and store its paragraph off the table.
    if (cell->m_shape.IsSet()) continue;
    // The replacement box runs along the grid lines around the cell's rows and columns, within the
    // table's own box.
    cell->m_shape = {};
    cell->m_shape.AddRect(lines.BoxOf(cell->m_rowRange, cell->m_colRange));
  }
}

void NupaPTable::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PTOpenPTable(m_ownID));
  } else {
    AdoptStoreObject(*this, L_PZAddPTable(parentId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PTClosePTable, m_ownID);

  // The sizes first: they make the store's cells, which ours then find or merge.
  NUPA_STORE_CALL(L_PTSetRows(m_ownID, m_grid.rows, SizesOf(m_grid.rowHeights, m_grid.rows).data()));
  // SizesOf makes the array exactly as long as the count passed beside it, so the store cannot
  // read beyond its end.
  NUPA_STORE_CALL(L_PTSetCols(m_ownID, m_grid.columns, SizesOf(m_grid.columnWidths, m_grid.columns).data()));
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(*this)) cell->WriteTree(m_ownID, kType);
  WriteAttributes();
}

void NupaPTable::WriteAttributes() {
  ForEachSlot(m_grid, [this](int32_t column, int32_t row) {
    _LS_TABLELINES tableLines;
    // Each call covers a single slot, which has no lines inside it, so only the outer borders are
    // filled in.
    tableLines.outer = BordersAt(m_grid, column, row);
    NUPA_STORE_CALL(L_PTSetBorderStyle(m_ownID, {row, row}, {column, column}, tableLines));
  });
  NUPA_STORE_CALL(L_PTSetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_PTSetTableType(m_ownID, m_type));
}

void NupaPTable::DeleteChildrenInStore() {
  if (!IsInStore()) return;
  // Cells come and go with the grid, so only nested tables are left to delete.
  const auto opened = NUPA_OPEN(L_PTOpenPTable, L_PTClosePTable, m_ownID);
  for (const Ref<NupaPTable>& table : NodesOf<NupaPTable>(m_list)) table->DeleteInStore();
}

RECERR NupaPTable::DeleteInStore() { return NUPA_STORE_CALL(L_PTDeletePTable(m_ownID)); }

void NupaPTable::AddToStore(const NupaNodePtr& parent) {
  AdoptStoreObject(*this, L_PZAddPTable(RequiredParentId(parent, NodeType::PZone)));
  // Adding leaves the table open, and nothing more is written here: sizes, cells and borders wait
  // for a later write.
  L_PTClosePTable(m_ownID);
}

void NupaPTable::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPTable> table = source.As<NupaPTable>();
  // A table copied onto itself has nothing to take over, so its grid is left alone.
  if (!table || table == this) return;
  m_type = table->m_type;
  m_grid = BareCopy(table->m_grid);
  // Has to follow the assignment above, which replaces the whole grid including its map. The map
  // still names the source's cells until CloneChildren enters the copies.
  m_grid.cellMap = table->m_grid.cellMap;
}

void NupaPTable::CloneChildren(const NupaNodePtr& source) {
  NupaNode::CloneChildren(source);
  // Until now the map named the source's cells, which a turn of the copy would have changed.
  for (const Ref<NupaPCell>& cell : NodesOf<NupaPCell>(m_list)) EnterCell(m_grid, cell);
}

void NupaPTable::BuildFromLTable(const NupaNodePtr& source) {
  const Ref<NupaLTable> logical = source.As<NupaLTable>();
  const Ref<NupaPTable> physical = source.As<NupaPTable>();
  // Anything other than a table leaves this one untouched, children included.
  if (!logical && !physical) return;

  while (!m_list.empty()) RemoveChild(m_list.front());
  m_secondList = source->m_secondList;
  m_shape = source->m_shape;
  m_Range = source->m_Range;
  m_charNumber = source->m_charNumber;
  m_sign = source->m_sign;
  m_type = logical ? logical->m_type : physical->m_type;
  m_grid = BareCopy(logical ? logical->m_grid : physical->m_grid);

  for (const Ref<NupaLCell>& logicalCell : CollectNodes<NupaLCell>(*source)) {
    const Ref<NupaPCell> cell = CreateChildNode<NupaPCell>(*this);
    // Sets the ranges that EnterCell reads on the next line, so the two cannot change places.
    FollowLogicalCell(*cell, logicalCell);
    EnterCell(m_grid, cell);
  }
  if (!logical) return;
  // BareCopy left the backgrounds out, so they are fetched slot by slot, and only from a logical
  // table.
  ForEachSlot(m_grid, [&](int32_t column, int32_t row) {
    m_grid.SetCellBackground(logical->m_grid.GetCellBackground(column, row), column, row);
  });
}

void NupaPTable::ExtendLeft(int32_t delta) {
  if (delta == 0) return;
  // The table moves first, so that Box() below already gives the new edge.
  NupaNode::ExtendLeft(delta);
  for (const NupaNodePtr& child : m_list) {
    // With the table's left edge at 100 and a cell starting at 90, the overhang is 10 and the cell
    // is pulled in to 100. Cells that begin further right stay as they are, and so do children
    // without a shape.
    const int32_t overhang = Box().left - child->Box().left;
    if (child->m_shape.IsSet() && overhang > 0) child->m_shape.ExtendLeft(-overhang);
  }
}

void NupaPTable::ExtendRight(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendRight(delta);
  for (const NupaNodePtr& child : m_list) {
    // The mirror image of ExtendLeft: a cell ending at 520 in a table ending at 500 is shortened
    // by 20.
    const int32_t overhang = child->Box().right - Box().right;
    if (child->m_shape.IsSet() && overhang > 0) child->m_shape.ExtendRight(-overhang);
  }
}

void NupaPTable::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Depends on the orientation from before the base call, and the grid must turn by the same
  // amount.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  RotateGrid(m_grid, applied);
}

void NupaPTable::ReleaseReferences() {
  // The grid refers to the cells just as the child list does, so both have to let go of them.
  // ClearLinks does the same.
  FreeGrid();
  NupaNode::ReleaseReferences();
}

void NupaPTable::ClearLinks() {
  FreeGrid();
  NupaNode::ClearLinks();
}

void NupaPTable::DrawGridLines(NupaWinMan& windows, int depth, int index) const {
  MANWIN* window = windows.GetWindow(kType);
  if (!window) return;
  window->pen_color(MW_COLOR::Magenta);
  const tagRECT& box = Box();
  // Lines are placed by adding up the sizes from the top edge: a top of 100 with heights 30 and 40
  // draws at 100, 130 and 170. The last one meets the bottom of the box only if the heights add up
  // to it.
  int32_t y = box.top;
  DrawSegment(*window, box.left, y, box.right, y);
  for (int32_t height : m_grid.rowHeights) {
    y += height;
    DrawSegment(*window, box.left, y, box.right, y);
  }
  int32_t x = box.left;
  DrawSegment(*window, x, box.top, x, box.bottom);
  for (int32_t width : m_grid.columnWidths) {
    x += width;
    DrawSegment(*window, x, box.top, x, box.bottom);
  }
  DrawShapes(windows, nullptr, depth, index);
}

void NupaPTable::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.AddAttribute("type", L_GetTableTypeName(m_type));
  // Lists the sizes as the grid holds them, without the padding or trimming that WriteTree
  // applies.
  WriteSizesXml(writer, "Rows", "RowGridSize", m_grid.rowHeights);
  WriteSizesXml(writer, "Cols", "ColGridSize", m_grid.columnWidths);
  writer.WriteTextXml("Borders", BordersText(m_grid));
}
