// A table of the layout, and its cells.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LTOpenLTable(LS_OBJID id);
DORVU_API RECERR L_LTCloseLTable(LS_OBJID id);
DORVU_API RECERR L_LTDeleteLTable(LS_OBJID id);
DORVU_API RECERR L_LTSave(LS_OBJID id);

DORVU_API RECERR L_LTGetNextTab(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LTGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_LTSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_LTGetTableType(LS_OBJID id, _LE_TABLETYPE* tableType);
DORVU_API RECERR L_LTSetTableType(LS_OBJID id, _LE_TABLETYPE tableType);
DORVU_API RECERR L_LTGetRenderTable(LS_OBJID id, _LE_RENDERTABLE* renderTable);
DORVU_API RECERR L_LTSetRenderTable(LS_OBJID id, _LE_RENDERTABLE renderTable);
DORVU_API RECERR L_LTGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment);
DORVU_API RECERR L_LTSetAlignment(LS_OBJID id, _LE_ALIGNMENT alignment);
DORVU_API RECERR L_LTGetLeftIndent(LS_OBJID id, int32_t* leftIndent);
DORVU_API RECERR L_LTSetLeftIndent(LS_OBJID id, int32_t leftIndent);
DORVU_API RECERR L_LTGetRightIndent(LS_OBJID id, int32_t* rightIndent);
DORVU_API RECERR L_LTSetRightIndent(LS_OBJID id, int32_t rightIndent);
DORVU_API RECERR L_LTGetSpaceBefore(LS_OBJID id, int32_t* spaceBefore);
DORVU_API RECERR L_LTSetSpaceBefore(LS_OBJID id, int32_t spaceBefore);
DORVU_API RECERR L_LTGetSpaceAfter(LS_OBJID id, int32_t* spaceAfter);
DORVU_API RECERR L_LTSetSpaceAfter(LS_OBJID id, int32_t spaceAfter);
DORVU_API RECERR L_LTGetHeaderRowsCount(LS_OBJID id, int32_t* headerRows);
DORVU_API RECERR L_LTSetHeaderRowsCount(LS_OBJID id, int32_t headerRows);
DORVU_API RECERR L_LTGetNextLTable(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LTSetNextLTable(LS_OBJID id, LS_OBJID next);
DORVU_API RECERR L_LTGetPrevLTable(LS_OBJID id, LS_OBJID* previous);
DORVU_API RECERR L_LTSetPrevLTable(LS_OBJID id, LS_OBJID previous);

// The grid. Once it has rows and columns, every slot has a cell; setting them again keeps the cells that still fit.
DORVU_API RECERR L_LTGetRowColNumber(LS_OBJID id, int32_t* rows, int32_t* columns);
DORVU_API RECERR L_LTGetRows(LS_OBJID id, int32_t* count, const int32_t** heights);
DORVU_API RECERR L_LTSetRows(LS_OBJID id, int32_t count, const int32_t* heights);
DORVU_API RECERR L_LTGetCols(LS_OBJID id, int32_t* count, const int32_t** widths);
DORVU_API RECERR L_LTSetCols(LS_OBJID id, int32_t count, const int32_t* widths);
DORVU_API RECERR L_LTGetBorderStyle(LS_OBJID id, int32_t row, int32_t column, _LS_BORDER* border);
DORVU_API RECERR L_LTSetBorderStyle(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns,
                                    const _LS_TABLELINES& lines);
// The cell that covers the slot.
DORVU_API RECERR L_LTGetLCell(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell);
// The cell whose top left slot this is, or null.
DORVU_API RECERR L_LTGetLCellInGrid(LS_OBJID id, int32_t row, int32_t column, LS_OBJID* cell);
// The top left cell takes over the slots and the content of the others.
DORVU_API LS_OBJID L_LTMergeLCells(LS_OBJID id, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns);

// Each cell once, row by row.
DORVU_API RECERR L_LTInitLCellIterator(LS_OBJID id);
DORVU_API RECERR L_LTNextLCell(LS_OBJID id, LS_OBJID* next);

// The physical tables that it was made of.
DORVU_API RECERR L_LTAddPTable(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_LTInitPTableIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LTNextPTable(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

// Cells come and go with the grid.
DORVU_API RECERR L_LCOpenLCell(LS_OBJID id);
DORVU_API RECERR L_LCCloseLCell(LS_OBJID id);

DORVU_API RECERR L_LCGetRowRange(LS_OBJID id, _LS_COUNTRANGE* rows);
DORVU_API RECERR L_LCGetColRange(LS_OBJID id, _LS_COUNTRANGE* columns);
DORVU_API RECERR L_LCGetType(LS_OBJID id, _LE_CELLTYPE* type, const char16_t** format);
DORVU_API RECERR L_LCSetType(LS_OBJID id, _LE_CELLTYPE type, const char16_t* format);
DORVU_API RECERR L_LCGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment);
DORVU_API RECERR L_LCSetAlignment(LS_OBJID id, _LE_ALIGNMENT alignment);
DORVU_API RECERR L_LCGetVertAlignment(LS_OBJID id, _LE_VERTALIGNMENT* vertAlignment);
DORVU_API RECERR L_LCSetVertAlignment(LS_OBJID id, _LE_VERTALIGNMENT vertAlignment);
DORVU_API RECERR L_LCGetInnerMargin(LS_OBJID id, _LS_MARGIN* innerMargin);
DORVU_API RECERR L_LCSetInnerMargin(LS_OBJID id, const _LS_MARGIN& innerMargin);
DORVU_API RECERR L_LCGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LCSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);
DORVU_API RECERR L_LCGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection);
DORVU_API RECERR L_LCSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection);
DORVU_API RECERR L_LCGetLeftLeader(LS_OBJID id, _LE_LEADER* leftLeader);
DORVU_API RECERR L_LCGetRightLeader(LS_OBJID id, _LE_LEADER* rightLeader);
DORVU_API RECERR L_LCSetRightLeader(LS_OBJID id, _LE_LEADER rightLeader);

DORVU_API LS_OBJID L_LCAddLPara(LS_OBJID id);
DORVU_API LS_OBJID L_LCInsertLPara(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LCAddLPicture(LS_OBJID id);
DORVU_API LS_OBJID L_LCInsertLPicture(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LCInitLParalikeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LCNextLParalikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
