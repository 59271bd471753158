// A table as recognition found it, and its cells.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_PTOpenPTable(LS_OBJID id);
DORVU_API RECERR L_PTClosePTable(LS_OBJID id);
DORVU_API RECERR L_PTDeletePTable(LS_OBJID id);

DORVU_API RECERR L_PTGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_PTSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_PTGetTableType(LS_OBJID id, _LE_TABLETYPE* tableType);
DORVU_API RECERR L_PTSetTableType(LS_OBJID id, _LE_TABLETYPE tableType);

// The grid. Once it has rows and columns, every slot has a cell; setting them again keeps the cells that still fit.
DORVU_API RECERR L_PTGetRowColNumber(LS_OBJID id, int32_t* rows, int32_t* columns);
DORVU_API RECERR L_PTGetRows(LS_OBJID id, int32_t* count, const int32_t** heights);
DORVU_API RECERR L_PTSetRows(LS_OBJID id, int32_t count, const int32_t* heights);
DORVU_API RECERR L_PTGetCols(LS_OBJID id, int32_t* count, const int32_t** widths);
DORVU_API RECERR L_PTSetCols(LS_OBJID id, int32_t count, const int32_t* widths);
DORVU_API RECERR L_PTGetBorderStyle(LS_OBJID id, int32_t row, int32_t column, _LS_BORDER* border);
DORVU_API RECERR L_PTSetBorderStyle(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns,
                                    const _LS_TABLELINES& lines);
// The cell that covers the slot.
DORVU_API RECERR L_PTGetPCell(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell);
// The cell whose top left slot this is, or null.
DORVU_API RECERR L_PTGetPCellInGrid(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell);
// The top left cell takes over the slots and the content of the others.
DORVU_API LS_OBJID L_PTMergeCells(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns);

// Cells come and go with the grid.
DORVU_API RECERR L_PCOpenPCell(LS_OBJID id);
DORVU_API RECERR L_PCClosePCell(LS_OBJID id);

DORVU_API RECERR L_PCGetRowRange(LS_OBJID id, _LS_COUNTRANGE* rows);
DORVU_API RECERR L_PCGetColRange(LS_OBJID id, _LS_COUNTRANGE* columns);
DORVU_API RECERR L_PCGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_PCSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_PCGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_PCSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_PCGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_PCSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);
DORVU_API RECERR L_PCGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection);
DORVU_API RECERR L_PCSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection);
