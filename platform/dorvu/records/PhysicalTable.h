// What the store keeps for the calls of dorvu/PhysicalTable.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

struct PhysicalTableRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PTABLE;

  Shape shape;
  _LE_TABLETYPE tableType = L_TT_NORMAL;
  Grid grid;

  Grid* TableGrid() override { return &grid; }

  void Fields(auto& archive) { archive(shape, tableType, grid); }
};

// A cell offers its span and its letter range through the base class, as the table does its grid,
// so code holding an Object can reach them without knowing the record type. The range is kNoRange
// until the cell is given letters.
struct PhysicalCellRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PCELL;

  CellSpan span;
  _LS_COUNTRANGE range = kNoRange;
  Shape shape;
  uint32_t backgroundColor = L_C_DefBackground;
  _LE_TEXTDIRECTION textDirection = L_TD_NOSET;

  CellSpan* Span() override { return &span; }
  _LS_COUNTRANGE* LetterRange() override { return &range; }

  void Fields(auto& archive) { archive(span, range, shape, backgroundColor, textDirection); }
};

}  // namespace dorvu
