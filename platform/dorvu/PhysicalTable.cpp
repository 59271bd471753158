#include "dorvu/PhysicalTable.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Grid.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/PhysicalTable.h"

using namespace dorvu;

RECERR L_PTOpenPTable(LS_OBJID id) { return Open(id, L_OT_PTABLE); }
RECERR L_PTClosePTable(LS_OBJID id) { return Close(id, L_OT_PTABLE); }
RECERR L_PTDeletePTable(LS_OBJID id) { return Delete(id, L_OT_PTABLE); }

RECERR L_PTGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &PhysicalTableRecord::shape, shape); }
RECERR L_PTSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &PhysicalTableRecord::shape, shape); }
RECERR L_PTGetTableType(LS_OBJID id, _LE_TABLETYPE* tableType) {
  return Get(id, &PhysicalTableRecord::tableType, tableType);
}
RECERR L_PTSetTableType(LS_OBJID id, _LE_TABLETYPE tableType) {
  return Set(id, &PhysicalTableRecord::tableType, tableType);
}

RECERR L_PTGetRowColNumber(LS_OBJID id, int32_t* rows, int32_t* columns) {
  return GetGridSize(id, L_OT_PTABLE, rows, columns);
}
RECERR L_PTGetRows(LS_OBJID id, int32_t* count, const int32_t** heights) {
  return GetGridLines(id, L_OT_PTABLE, Axis::Rows, count, heights);
}
RECERR L_PTSetRows(LS_OBJID id, int32_t count, const int32_t* heights) {
  return SetGridLines(id, L_OT_PTABLE, Axis::Rows, count, heights);
}
RECERR L_PTGetCols(LS_OBJID id, int32_t* count, const int32_t** widths) {
  return GetGridLines(id, L_OT_PTABLE, Axis::Columns, count, widths);
}
RECERR L_PTSetCols(LS_OBJID id, int32_t count, const int32_t* widths) {
  return SetGridLines(id, L_OT_PTABLE, Axis::Columns, count, widths);
}
RECERR L_PTGetBorderStyle(LS_OBJID id, int32_t row, int32_t column, _LS_BORDER* border) {
  return GetSlotBorder(id, L_OT_PTABLE, row, column, border);
}
RECERR L_PTSetBorderStyle(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns, const _LS_TABLELINES& lines) {
  return SetGridBorders(id, L_OT_PTABLE, rows, columns, lines);
}
RECERR L_PTGetPCell(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell) {
  return GetCoveringCell(id, L_OT_PTABLE, row, column, cell);
}
RECERR L_PTGetPCellInGrid(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell) {
  return GetStartingCell(id, L_OT_PTABLE, row, column, cell);
}
LS_OBJID L_PTMergeCells(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns) {
  return MergeCells(id, L_OT_PTABLE, rows, columns);
}

RECERR L_PCOpenPCell(LS_OBJID id) { return Open(id, L_OT_PCELL); }
RECERR L_PCClosePCell(LS_OBJID id) { return Close(id, L_OT_PCELL); }

RECERR L_PCGetRowRange(LS_OBJID id, _LS_COUNTRANGE* rows) { return GetCellRange(id, L_OT_PCELL, Axis::Rows, rows); }
RECERR L_PCGetColRange(LS_OBJID id, _LS_COUNTRANGE* columns) {
  return GetCellRange(id, L_OT_PCELL, Axis::Columns, columns);
}
RECERR L_PCGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &PhysicalCellRecord::range, range); }
RECERR L_PCSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &PhysicalCellRecord::range, range); }

RECERR L_PCGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &PhysicalCellRecord::shape, shape); }
RECERR L_PCSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &PhysicalCellRecord::shape, shape); }
RECERR L_PCGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &PhysicalCellRecord::backgroundColor, backgroundColor);
}
RECERR L_PCSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &PhysicalCellRecord::backgroundColor, backgroundColor);
}
RECERR L_PCGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection) {
  return Get(id, &PhysicalCellRecord::textDirection, textDirection);
}
RECERR L_PCSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection) {
  return Set(id, &PhysicalCellRecord::textDirection, textDirection);
}
