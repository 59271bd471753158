#include "dorvu/core/Grid.h"

#include "dorvu/core/Attributes.h"

namespace dorvu {
namespace {

constexpr size_t kMaxSlots = 1 << 20;

Grid& GridOf(LS_OBJID table, L_OBJTYPE type) { return *Require(table, type).TableGrid(); }

GridSlot& SlotOf(LS_OBJID table, L_OBJTYPE type, int32_t row, int32_t column) {
  Grid& grid = GridOf(table, type);
  if (!grid.Contains(row, column)) throw RECERR::InvalidArgument;
  return grid.At(row, column);
}

L_OBJTYPE CellTypeOf(const Object& table) { return table.objectType == L_OT_PTABLE ? L_OT_PCELL : L_OT_LCELL; }

void ForEachSlot(const CellSpan& span, auto visit) {
  for (int32_t row = span.rows.low; row <= span.rows.high; ++row) {
    for (int32_t column = span.columns.low; column <= span.columns.high; ++column) visit(row, column);
  }
}

CellSpan WholeOf(const Grid& grid) { return {{0, CountOf(grid.heights) - 1}, {0, CountOf(grid.widths) - 1}}; }

bool StartsAt(const CellSpan& span, int32_t row, int32_t column) {
  return span.rows.low == row && span.columns.low == column;
}

// Gives each slot without a cell a new one, keeping the table's list of cells in row order.
void FillEmptySlots(Object& table) {
  Grid& grid = *table.TableGrid();
  const L_OBJTYPE cellType = CellTypeOf(table);
  LS_OBJID previous;
  ForEachSlot(WholeOf(grid), [&](int32_t row, int32_t column) {
    LS_OBJID& cell = grid.At(row, column).cell;
    if (!cell) {
      Object& created = Create(table, Slot::Children, previous, cellType);
      *created.Span() = {{row, row}, {column, column}};
      cell = created.id;
    }
    if (StartsAt(*Require(cell, cellType).Span(), row, column)) previous = cell;
  });
}

void Resize(Object& table, Grid resized) {
  Grid& grid = *table.TableGrid();
  resized.slots.resize(resized.heights.size() * resized.widths.size());
  const CellSpan whole = WholeOf(resized);
  ForEachSlot(whole, [&](int32_t row, int32_t column) {
    if (grid.Contains(row, column)) resized.At(row, column) = grid.At(row, column);
  });
  // A copy: destroying a cell takes it out of the list.
  for (const LS_OBJID id : std::list<LS_OBJID>(table.lists[Slot::Children].Ids())) {
    Object& cell = Require(id, CellTypeOf(table));
    CellSpan& span = *cell.Span();
    span.rows.high = std::min(span.rows.high, whole.rows.high);
    span.columns.high = std::min(span.columns.high, whole.columns.high);
    if (!resized.Contains(span)) Destroy(cell);
  }
  grid = std::move(resized);
  FillEmptySlots(table);
}

// Cuts every cell that covers a slot of the span back to its first slot.
void SplitCellsIn(Object& table, const CellSpan& span) {
  Grid& grid = *table.TableGrid();
  bool anySplit = false;
  ForEachSlot(span, [&](int32_t row, int32_t column) {
    Object* cell = Find(grid.At(row, column).cell, CellTypeOf(table));
    if (!cell) return;
    CellSpan& covered = *cell->Span();
    ForEachSlot(covered, [&](int32_t coveredRow, int32_t coveredColumn) {
      if (StartsAt(covered, coveredRow, coveredColumn)) return;
      grid.At(coveredRow, coveredColumn).cell = L_NULL_ID;
      anySplit = true;
    });
    covered.rows.high = covered.rows.low;
    covered.columns.high = covered.columns.low;
  });
  if (anySplit) FillEmptySlots(table);
}

void Absorb(Object& cell, Object& other) {
  while (Object* content = Find(other.lists[Slot::Children].First())) {
    Move(*content, cell, Slot::Children, cell.lists[Slot::Children].Last());
  }
  Destroy(other);
}

// A line is one side of a slot and the facing side of its neighbour.
void DrawSlot(Grid& grid, int32_t row, int32_t column, const _LS_BORDER& border) {
  const auto draw = [&](auto side, auto facing, int32_t nextRow, int32_t nextColumn) {
    if ((border.*side).type == L_LINE_NOSET) return;
    grid.At(row, column).border.*side = border.*side;
    if (grid.Contains(nextRow, nextColumn)) grid.At(nextRow, nextColumn).border.*facing = border.*side;
  };
  draw(&_LS_BORDER::top, &_LS_BORDER::bottom, row - 1, column);
  draw(&_LS_BORDER::bottom, &_LS_BORDER::top, row + 1, column);
  draw(&_LS_BORDER::left, &_LS_BORDER::right, row, column - 1);
  draw(&_LS_BORDER::right, &_LS_BORDER::left, row, column + 1);
}

}  // namespace

RECERR GetGridSize(LS_OBJID table, L_OBJTYPE type, int32_t* rows, int32_t* columns) {
  return Guarded([&] {
    const Grid& grid = GridOf(table, type);
    const RECERR result = Give(CountOf(grid.heights), rows);
    return Failed(result) ? result : Give(CountOf(grid.widths), columns);
  });
}

RECERR GetGridLines(LS_OBJID table, L_OBJTYPE type, Axis axis, int32_t* count, const int32_t** sizes) {
  return Guarded([&] {
    const Grid& grid = GridOf(table, type);
    const std::vector<int32_t>& lines = axis == Axis::Rows ? grid.heights : grid.widths;
    const RECERR result = Give(CountOf(lines), count);
    return Failed(result) ? result : Give(lines.data(), sizes);
  });
}

RECERR SetGridLines(LS_OBJID table, L_OBJTYPE type, Axis axis, int32_t count, const int32_t* sizes) {
  return Guarded([&] {
    const Grid& grid = GridOf(table, type);
    const auto lines = ArrayOf(sizes, count);
    Grid resized{grid.heights, grid.widths, {}};
    (axis == Axis::Rows ? resized.heights : resized.widths).assign(lines.begin(), lines.end());
    if (resized.heights.size() * resized.widths.size() > kMaxSlots) return RECERR::InvalidArgument;
    Resize(Require(table, type), std::move(resized));
    return RECERR::Ok;
  });
}

RECERR GetSlotBorder(LS_OBJID table, L_OBJTYPE type, int32_t row, int32_t column, _LS_BORDER* border) {
  return Guarded([&] { return Give(SlotOf(table, type, row, column).border, border); });
}

RECERR SetGridBorders(LS_OBJID table, L_OBJTYPE type, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns,
                      const _LS_TABLELINES& lines) {
  return Guarded([&] {
    Grid& grid = GridOf(table, type);
    if (!grid.Contains({rows, columns})) return RECERR::InvalidArgument;
    ForEachSlot({rows, columns}, [&](int32_t row, int32_t column) {
      DrawSlot(grid, row, column,
               {.top = row == rows.low ? lines.outer.top : lines.innerHorizontal,
                .bottom = row == rows.high ? lines.outer.bottom : lines.innerHorizontal,
                .left = column == columns.low ? lines.outer.left : lines.innerVertical,
                .right = column == columns.high ? lines.outer.right : lines.innerVertical});
    });
    return RECERR::Ok;
  });
}

RECERR GetCoveringCell(LS_OBJID table, L_OBJTYPE type, int32_t row, int32_t column, LS_OBJID* cell) {
  if (cell) *cell = L_NULL_ID;
  return Guarded([&] { return Give(SlotOf(table, type, row, column).cell, cell); });
}

RECERR GetStartingCell(LS_OBJID table, L_OBJTYPE type, int32_t row, int32_t column, LS_OBJID* cell) {
  if (cell) *cell = L_NULL_ID;
  return Guarded([&] {
    Object& covering = Require(SlotOf(table, type, row, column).cell, CellTypeOf(Require(table, type)));
    return Give(StartsAt(*covering.Span(), row, column) ? covering.id : L_NULL_ID, cell);
  });
}

LS_OBJID MergeCells(LS_OBJID table, L_OBJTYPE type, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns) {
  return Opened([&]() -> Object& {
    Object& owner = Require(table, type);
    Grid& grid = *owner.TableGrid();
    const CellSpan span{rows, columns};
    if (!grid.Contains(span)) throw RECERR::InvalidArgument;
    SplitCellsIn(owner, span);

    Object& merged = Require(grid.At(rows.low, columns.low).cell, CellTypeOf(owner));
    ForEachSlot(span, [&](int32_t row, int32_t column) {
      LS_OBJID& cell = grid.At(row, column).cell;
      if (cell != merged.id) Absorb(merged, Require(cell, merged.objectType));
      cell = merged.id;
    });
    *merged.Span() = span;
    return merged;
  });
}

RECERR GetCellRange(LS_OBJID cell, L_OBJTYPE type, Axis axis, _LS_COUNTRANGE* range) {
  return Guarded([&] {
    const CellSpan& span = *Require(cell, type).Span();
    return Give(axis == Axis::Rows ? span.rows : span.columns, range);
  });
}

}  // namespace dorvu
