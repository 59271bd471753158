#include "dorvu/Table.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Grid.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Table.h"

using namespace dorvu;

RECERR L_LTOpenLTable(LS_OBJID id) { return Open(id, L_OT_LTABLE); }
RECERR L_LTCloseLTable(LS_OBJID id) { return Close(id, L_OT_LTABLE); }
RECERR L_LTDeleteLTable(LS_OBJID id) { return Delete(id, L_OT_LTABLE); }
RECERR L_LTSave(LS_OBJID id) { return Save(id, L_OT_LTABLE); }

RECERR L_LTGetNextTab(LS_OBJID id, LS_OBJID* next) { return GetNextTab(id, L_OT_LTABLE, next); }
RECERR L_LTGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &TableRecord::shape, shape); }
RECERR L_LTSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &TableRecord::shape, shape); }
RECERR L_LTGetTableType(LS_OBJID id, _LE_TABLETYPE* tableType) { return Get(id, &TableRecord::tableType, tableType); }
RECERR L_LTSetTableType(LS_OBJID id, _LE_TABLETYPE tableType) { return Set(id, &TableRecord::tableType, tableType); }
RECERR L_LTGetRenderTable(LS_OBJID id, _LE_RENDERTABLE* renderTable) {
  return Get(id, &TableRecord::renderTable, renderTable);
}
RECERR L_LTSetRenderTable(LS_OBJID id, _LE_RENDERTABLE renderTable) {
  return Set(id, &TableRecord::renderTable, renderTable);
}
RECERR L_LTGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment) { return Get(id, &TableRecord::alignment, alignment); }
RECERR L_LTSetAlignment(LS_OBJID id, _LE_ALIGNMENT alignment) { return Set(id, &TableRecord::alignment, alignment); }
RECERR L_LTGetLeftIndent(LS_OBJID id, int32_t* leftIndent) { return Get(id, &TableRecord::leftIndent, leftIndent); }
RECERR L_LTSetLeftIndent(LS_OBJID id, int32_t leftIndent) { return Set(id, &TableRecord::leftIndent, leftIndent); }
RECERR L_LTGetRightIndent(LS_OBJID id, int32_t* rightIndent) { return Get(id, &TableRecord::rightIndent, rightIndent); }
RECERR L_LTSetRightIndent(LS_OBJID id, int32_t rightIndent) { return Set(id, &TableRecord::rightIndent, rightIndent); }
RECERR L_LTGetSpaceBefore(LS_OBJID id, int32_t* spaceBefore) { return Get(id, &TableRecord::spaceBefore, spaceBefore); }
RECERR L_LTSetSpaceBefore(LS_OBJID id, int32_t spaceBefore) { return Set(id, &TableRecord::spaceBefore, spaceBefore); }
RECERR L_LTGetSpaceAfter(LS_OBJID id, int32_t* spaceAfter) { return Get(id, &TableRecord::spaceAfter, spaceAfter); }
RECERR L_LTSetSpaceAfter(LS_OBJID id, int32_t spaceAfter) { return Set(id, &TableRecord::spaceAfter, spaceAfter); }
RECERR L_LTGetHeaderRowsCount(LS_OBJID id, int32_t* headerRows) {
  return Get(id, &TableRecord::headerRows, headerRows);
}
RECERR L_LTSetHeaderRowsCount(LS_OBJID id, int32_t headerRows) { return Set(id, &TableRecord::headerRows, headerRows); }
RECERR L_LTGetNextLTable(LS_OBJID id, LS_OBJID* next) { return Get(id, &TableRecord::next, next); }
RECERR L_LTSetNextLTable(LS_OBJID id, LS_OBJID next) { return Set(id, &TableRecord::next, next); }
RECERR L_LTGetPrevLTable(LS_OBJID id, LS_OBJID* previous) { return Get(id, &TableRecord::previous, previous); }
RECERR L_LTSetPrevLTable(LS_OBJID id, LS_OBJID previous) { return Set(id, &TableRecord::previous, previous); }

RECERR L_LTGetRowColNumber(LS_OBJID id, int32_t* rows, int32_t* columns) {
  return GetGridSize(id, L_OT_LTABLE, rows, columns);
}
RECERR L_LTGetRows(LS_OBJID id, int32_t* count, const int32_t** heights) {
  return GetGridLines(id, L_OT_LTABLE, Axis::Rows, count, heights);
}
RECERR L_LTSetRows(LS_OBJID id, int32_t count, const int32_t* heights) {
  return SetGridLines(id, L_OT_LTABLE, Axis::Rows, count, heights);
}
RECERR L_LTGetCols(LS_OBJID id, int32_t* count, const int32_t** widths) {
  return GetGridLines(id, L_OT_LTABLE, Axis::Columns, count, widths);
}
RECERR L_LTSetCols(LS_OBJID id, int32_t count, const int32_t* widths) {
  return SetGridLines(id, L_OT_LTABLE, Axis::Columns, count, widths);
}
RECERR L_LTGetBorderStyle(LS_OBJID id, int32_t row, int32_t column, _LS_BORDER* border) {
  return GetSlotBorder(id, L_OT_LTABLE, row, column, border);
}
RECERR L_LTSetBorderStyle(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns, const _LS_TABLELINES& lines) {
  return SetGridBorders(id, L_OT_LTABLE, rows, columns, lines);
}
RECERR L_LTGetLCell(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell) {
  return GetCoveringCell(id, L_OT_LTABLE, row, column, cell);
}
RECERR L_LTGetLCellInGrid(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell) {
  return GetStartingCell(id, L_OT_LTABLE, row, column, cell);
}
LS_OBJID L_LTMergeLCells(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns) {
  return MergeCells(id, L_OT_LTABLE, rows, columns);
}

RECERR L_LTInitLCellIterator(LS_OBJID id) { return Start({id, L_OT_LTABLE, Slot::Children}); }
RECERR L_LTNextLCell(LS_OBJID id, LS_OBJID* next) { return Step({id, L_OT_LTABLE, Slot::Children}, nullptr, next); }
RECERR L_LTAddPTable(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_LTABLE, Slot::Links}, member, L_OT_PTABLE);
}
RECERR L_LTInitPTableIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LTABLE, Slot::Links}, iterator, backwards);
}
RECERR L_LTNextPTable(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LTABLE, Slot::Links}, iterator, next);
}

RECERR L_LCOpenLCell(LS_OBJID id) { return Open(id, L_OT_LCELL); }
RECERR L_LCCloseLCell(LS_OBJID id) { return Close(id, L_OT_LCELL); }

RECERR L_LCGetRowRange(LS_OBJID id, _LS_COUNTRANGE* rows) { return GetCellRange(id, L_OT_LCELL, Axis::Rows, rows); }
RECERR L_LCGetColRange(LS_OBJID id, _LS_COUNTRANGE* columns) {
  return GetCellRange(id, L_OT_LCELL, Axis::Columns, columns);
}
RECERR L_LCGetType(LS_OBJID id, _LE_CELLTYPE* type, const char16_t** format) {
  return Get(id, &CellRecord::type, type, &CellRecord::format, format);
}
RECERR L_LCSetType(LS_OBJID id, _LE_CELLTYPE type, const char16_t* format) {
  return Set(id, &CellRecord::type, type, &CellRecord::format, format);
}
RECERR L_LCGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment) { return Get(id, &CellRecord::alignment, alignment); }
RECERR L_LCSetAlignment(LS_OBJID id, _LE_ALIGNMENT alignment) { return Set(id, &CellRecord::alignment, alignment); }
RECERR L_LCGetVertAlignment(LS_OBJID id, _LE_VERTALIGNMENT* vertAlignment) {
  return Get(id, &CellRecord::vertAlignment, vertAlignment);
}
RECERR L_LCSetVertAlignment(LS_OBJID id, _LE_VERTALIGNMENT vertAlignment) {
  return Set(id, &CellRecord::vertAlignment, vertAlignment);
}
RECERR L_LCGetInnerMargin(LS_OBJID id, _LS_MARGIN* innerMargin) {
  return Get(id, &CellRecord::innerMargin, innerMargin);
}
RECERR L_LCSetInnerMargin(LS_OBJID id, const _LS_MARGIN& innerMargin) {
  return Set(id, &CellRecord::innerMargin, innerMargin);
}
RECERR L_LCGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &CellRecord::backgroundColor, backgroundColor);
}
RECERR L_LCSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &CellRecord::backgroundColor, backgroundColor);
}
RECERR L_LCGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection) {
  return Get(id, &CellRecord::textDirection, textDirection);
}
RECERR L_LCSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection) {
  return Set(id, &CellRecord::textDirection, textDirection);
}
RECERR L_LCGetLeftLeader(LS_OBJID id, _LE_LEADER* leftLeader) { return Get(id, &CellRecord::leftLeader, leftLeader); }
RECERR L_LCGetRightLeader(LS_OBJID id, _LE_LEADER* rightLeader) {
  return Get(id, &CellRecord::rightLeader, rightLeader);
}
RECERR L_LCSetRightLeader(LS_OBJID id, _LE_LEADER rightLeader) {
  return Set(id, &CellRecord::rightLeader, rightLeader);
}

LS_OBJID L_LCAddLPara(LS_OBJID id) { return Add({id, L_OT_LCELL, Slot::Children}, L_OT_LPARA); }
LS_OBJID L_LCInsertLPara(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LCELL, Slot::Children}, after, L_OT_LPARA);
}
LS_OBJID L_LCAddLPicture(LS_OBJID id) { return Add({id, L_OT_LCELL, Slot::Children}, L_OT_LPICTURE); }
LS_OBJID L_LCInsertLPicture(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LCELL, Slot::Children}, after, L_OT_LPICTURE);
}
RECERR L_LCInitLParalikeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LCELL, Slot::Children}, iterator, backwards);
}
RECERR L_LCNextLParalikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LCELL, Slot::Children}, iterator, next, type);
}
