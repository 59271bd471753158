// The grid calls that physical and logical tables share. `type` is the type that the object must have.
#pragma once

#include "dorvu/Types.h"

namespace dorvu {

enum class Axis { Rows, Columns };

RECERR GetGridSize(LS_OBJID table, L_OBJTYPE type, int32_t* rows, int32_t* columns);
RECERR GetGridLines(LS_OBJID table, L_OBJTYPE type, Axis axis, int32_t* count, const int32_t** sizes);
RECERR SetGridLines(LS_OBJID table, L_OBJTYPE type, Axis axis, int32_t count, const int32_t* sizes);

RECERR GetSlotBorder(LS_OBJID table, L_OBJTYPE type, int32_t row, int32_t column, _LS_BORDER* border);
RECERR SetGridBorders(LS_OBJID table, L_OBJTYPE type, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns,
                      const _LS_TABLELINES& lines);

RECERR GetCoveringCell(LS_OBJID table, L_OBJTYPE type, int32_t row, int32_t column, LS_OBJID* cell);
RECERR GetStartingCell(LS_OBJID table, L_OBJTYPE type, int32_t row, int32_t column, LS_OBJID* cell);
LS_OBJID MergeCells(LS_OBJID table, L_OBJTYPE type, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns);

RECERR GetCellRange(LS_OBJID cell, L_OBJTYPE type, Axis axis, _LS_COUNTRANGE* range);

}  // namespace dorvu
