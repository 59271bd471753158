// What the store keeps for the calls of dorvu/Table.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

// Carries a chain and a grid besides its own properties, and hands out pointers to both through
// the base class. These lead into this object, so they are good only while the record lives, and
// what is written through them is what Fields archives. next and previous are ids and can be
// archived as they stand.
struct TableRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LTABLE;

  Chain tabOrder;
  Shape shape;
  _LE_TABLETYPE tableType = L_TT_NORMAL;
  _LE_RENDERTABLE renderTable = L_RT_GRID;
  _LE_ALIGNMENT alignment = L_ALIGN_LEFT;
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  int32_t headerRows = 0;
  LS_OBJID next;
  LS_OBJID previous;
  Grid grid;

  Chain* TabOrder() override { return &tabOrder; }
  Grid* TableGrid() override { return &grid; }

  void Fields(auto& archive) {
    archive(tabOrder, shape, tableType, renderTable, alignment, leftIndent, rightIndent, spaceBefore, spaceAfter,
            headerRows, next, previous, grid);
  }
};

// Unlike PhysicalCellRecord, this cell overrides Span() but not LetterRange(), so it has no letter
// range of its own to offer.
struct CellRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LCELL;

  CellSpan span;
  _LE_CELLTYPE type = L_CT_TEXT;
  std::u16string format;
  _LE_ALIGNMENT alignment = L_ALIGN_LEFT;
  _LE_VERTALIGNMENT vertAlignment = L_VALIGN_TOP;
  _LS_MARGIN innerMargin;
  uint32_t backgroundColor = L_C_DefBackground;
  _LE_TEXTDIRECTION textDirection = L_TD_NOSET;
  _LE_LEADER leftLeader = L_LEADER_NOT;
  _LE_LEADER rightLeader = L_LEADER_NOT;

  CellSpan* Span() override { return &span; }

  void Fields(auto& archive) {
    archive(span, type, format, alignment, vertAlignment, innerMargin, backgroundColor, textDirection, leftLeader,
            rightLeader);
  }
};

}  // namespace dorvu
