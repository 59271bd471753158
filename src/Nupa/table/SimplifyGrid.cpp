// Removes the rows and columns of a table that a reader does not see: slivers that come from lines drawn slightly
// apart, and divisions that nothing marks.
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/table/GridAxis.h"
#include "Nupa/table/NupaLTable.h"

namespace {

constexpr int32_t kMinBandSize = 16;  // twips

// The neighbours that a sliver may join. It prefers the next.
struct Partners {
  bool previous = false;
  bool next = false;
};

Partners ChoosePartners(const GridAxis& axis, int32_t sliver) {
  const bool last = sliver + 1 == axis.BandCount();
  if (sliver == 0 || last) return {.previous = sliver > 0, .next = !last};
  Partners partners;
  for (int32_t slot = 0; slot < axis.SlotCount(); ++slot) {
    const uint32_t color = axis.Background(sliver, slot);
    partners.previous |= IsDrawnLine(axis.Separator(sliver, slot)) && axis.Background(sliver - 1, slot) == color;
    partners.next |= IsDrawnLine(axis.Separator(sliver + 1, slot)) && axis.Background(sliver + 1, slot) == color;
  }
  if (!partners.previous) partners.next = true;
  return partners;
}

void TakeOverLine(_LS_LINEATTR& line, const _LS_LINEATTR& source) {
  if (source.type == L_LINE_NOSET) return;
  line = source.type == L_LINE_NONE ? _LS_LINEATTR{L_LINE_NONE, 0, L_C_DefBackground} : source;
}

// The sliver takes on its partner's sides, and a line between the two moves out to the sliver's far edge.
bool MergeSliver(const GridAxis& axis, int32_t sliver, Partners partners) {
  if (!partners.previous && !partners.next) return false;
  const int32_t partner = partners.next ? sliver + 1 : sliver - 1;
  const int32_t between = std::max(sliver, partner);
  const int32_t farEdge = partners.next ? sliver : sliver + 1;
  for (int32_t slot = 0; slot < axis.SlotCount(); ++slot) {
    if (IsDrawnLine(axis.Separator(between, slot))) axis.Separator(farEdge, slot) = axis.Separator(between, slot);
    TakeOverLine(axis.Side(sliver, slot), axis.Side(partner, slot));
    TakeOverLine(axis.Side(sliver, slot + 1), axis.Side(partner, slot + 1));
  }
  axis.Remove(between);
  return true;
}

// A column joins only a neighbour that all its cells reach into.
Partners PartnersOfColumn(const GridAxis& columns, int32_t column) {
  Partners partners = ChoosePartners(columns, column);
  for (int32_t row = 0; row < columns.SlotCount(); ++row) {
    const Ref<NupaLCell> cell = columns.Cell(column, row);
    if (!cell) continue;
    partners.previous &= columns.Cell(column - 1, row) == cell;
    partners.next &= columns.Cell(column + 1, row) == cell;
  }
  return partners;
}

// Takes the row away from the cells that start or end in it, whether or not it is merged in the end. False when a cell
// that lies in it alone is hemmed in from above and below.
bool VacateRow(CellGrid& grid, int32_t row) {
  bool mergeable = true;
  for (int32_t column = 0; column < grid.columns; ++column) {
    const Ref<NupaLCell> cell = grid.CellAt(column, row).As<NupaLCell>();
    if (!cell) continue;
    const NupaNodePtr above = grid.CellAt(column, row - 1);
    const NupaNodePtr below = grid.CellAt(column, row + 1);
    const bool reachesUp = cell == above;
    const bool reachesDown = cell == below;
    if (reachesUp != reachesDown) {
      grid.UnmapCell(*cell);
      cell->SetGridRanges({cell->m_rowRange.low + reachesDown, cell->m_rowRange.high - reachesUp}, cell->m_colRange);
      grid.FillCellMap(cell);
    } else if (!reachesUp && above && below) {
      mergeable = false;
    }
  }
  return mergeable;
}

void MergeNarrowColumns(CellGrid& grid) {
  const GridAxis columns = GridAxis::Columns(grid);
  for (int32_t column = 0; column < grid.columns;) {
    const bool narrow = grid.columnWidths[column] < kMinBandSize;
    if (!narrow || !MergeSliver(columns, column, PartnersOfColumn(columns, column))) ++column;
  }
}

// The last row stays, however low it is.
void MergeNarrowRows(CellGrid& grid) {
  const GridAxis rows = GridAxis::Rows(grid);
  for (int32_t row = 0; row + 1 < grid.rows;) {
    if (grid.rowHeights[row] < kMinBandSize) {
      const Partners partners = ChoosePartners(rows, row);
      if (VacateRow(grid, row) && MergeSliver(rows, row, partners)) continue;
    }
    ++row;
  }
}

bool HasContent(const Ref<NupaLCell>& cell) { return cell && !cell->m_list.empty(); }

bool LookAlike(const _LS_LINEATTR& a, const _LS_LINEATTR& b) { return a == b || (!IsDrawnLine(a) && !IsDrawnLine(b)); }

bool ContentsCanJoin(const Ref<NupaLCell>& a, const Ref<NupaLCell>& b) {
  if (a == b || !HasContent(a) || !HasContent(b)) return true;
  return a->StartsWithText() && b->StartsWithText() && a->m_colRange == b->m_colRange;
}

// Whether a band and the next read as one.
bool BelongTogether(const GridAxis& axis, int32_t band, uint32_t tableColor) {
  const auto colorOf = [tableColor](const Ref<NupaLCell>& cell) {
    return cell ? EffectiveBackground(*cell) : tableColor;
  };
  bool onlyInFirst = false;
  bool onlyInSecond = false;
  for (int32_t slot = 0; slot < axis.SlotCount(); ++slot) {
    const Ref<NupaLCell> first = axis.Cell(band, slot);
    const Ref<NupaLCell> second = axis.Cell(band + 1, slot);
    onlyInFirst |= HasContent(first) && !HasContent(second);
    onlyInSecond |= HasContent(second) && !HasContent(first);
    const bool sidesAgree = LookAlike(axis.Side(band, slot), axis.Side(band + 1, slot)) &&
                            LookAlike(axis.Side(band, slot + 1), axis.Side(band + 1, slot + 1));
    if (IsDrawnLine(axis.Separator(band + 1, slot)) || !sidesAgree || colorOf(first) != colorOf(second) ||
        !ContentsCanJoin(first, second)) {
      return false;
    }
  }
  return !(onlyInFirst && onlyInSecond);
}

void MergePairs(const GridAxis& axis, uint32_t tableColor) {
  for (int32_t band = 0; band + 1 < axis.BandCount();) {
    if (BelongTogether(axis, band, tableColor)) {
      axis.Remove(band + 1);
    } else {
      ++band;
    }
  }
}

}  // namespace

void NupaLTable::SimplifyGrid() {
  // Without rows no column can be removed: a narrow column, or a pair that nothing divides, would be merged forever.
  if (m_grid.rows < 1) return;
  MergeNarrowColumns(m_grid);
  MergeNarrowRows(m_grid);
  MergePairs(GridAxis::Rows(m_grid), EffectiveBackground(*this));
  MergePairs(GridAxis::Columns(m_grid), EffectiveBackground(*this));
}
