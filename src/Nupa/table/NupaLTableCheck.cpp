// The consistency check of a logical table. A grid may have holes.
#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"

namespace {

// Both ends are inclusive: with a count of 3, the range 0 to 2 fits and 1 to 3 does not. A count
// of 0 admits no range.
bool LiesIn(_LS_COUNTRANGE range, int32_t count) {
  return 0 <= range.low && range.low <= range.high && range.high < count;
}

bool Includes(_LS_COUNTRANGE range, int32_t index) { return range.low <= index && index <= range.high; }

// A range whose high end is below its low end visits nothing, which is what an empty grid relies
// on. The visitor gets the column first.
template <class Visit>
void ForEachSlot(_LS_COUNTRANGE rows, _LS_COUNTRANGE columns, Visit visit) {
  for (int32_t row = rows.low; row <= rows.high; ++row) {
    for (int32_t column = columns.low; column <= columns.high; ++column) visit(column, row);
  }
}

void CheckRanges(const NupaLTable& table, CheckList& findings) {
  const CellGrid& grid = table.m_grid;
  std::set<std::pair<int32_t, int32_t>> claimed;
  for (const Ref<NupaLCell>& cell : CollectNodes<NupaLCell>(table)) {
    if (!LiesIn(cell->m_rowRange, grid.rows) || !LiesIn(cell->m_colRange, grid.columns)) {
      ReportCheckError(findings, "Incorrect cell range", cell);
    }
    if (cell->m_row != cell->m_rowRange.low || cell->m_col != cell->m_colRange.low) {
      ReportCheckError(findings, "Incorrect cell position", cell);
    }
    ForEachSlot(cell->m_rowRange, cell->m_colRange, [&](int32_t column, int32_t row) {
      // Slots outside the grid are passed over here, as the range test above has reported them.
      // Each further claim to a slot is a finding, so two cells that share two slots give two.
      if (grid.HasSlot(column, row) && !claimed.emplace(column, row).second) {
        ReportCheckError(findings, "Overlapped cell ranges", table.Self());
      }
    });
  }
}

void CheckSize(const NupaLTable& table, const GridLines& lines, CheckList& findings) {
  // The last lines meet the bottom and right of the box only if the heights and widths add up to
  // its size. The two sides are tested apart, so both can be reported.
  for (const bool fits : {lines.ys.back() == table.Box().bottom, lines.xs.back() == table.Box().right}) {
    if (!fits) ReportCheckError(findings, "Incorrect table size", table.Self());
  }
}

// At every crossing, so that one faulty line gives several findings.
void CheckLines(const NupaLTable& table, const GridLines& lines, CheckList& findings) {
  const tagRECT& box = table.Box();
  // With 2 rows and 3 columns there are 3 horizontal and 4 vertical lines, so one horizontal line
  // below the box is reported 4 times. A line exactly on the edge counts as inside.
  for (const int32_t y : lines.ys) {
    for (const int32_t x : lines.xs) {
      for (const bool outside : {x < box.left || x > box.right, y < box.top || y > box.bottom}) {
        if (outside) ReportCheckError(findings, "Incorrect table grid", table.Self());
      }
    }
  }
}

void CheckCellsLieOnGrid(const NupaLTable& table, const GridLines& lines, CheckList& findings) {
  for (const Ref<NupaLCell>& cell : CollectNodes<NupaLCell>(table)) {
    // There is no tolerance: a cell that is off by a single unit is reported.
    if (cell->Box() != lines.BoxOf(cell->m_rowRange, cell->m_colRange)) {
      ReportCheckError(findings, "Incorrect shape of Cell", cell);
    }
    if (!cell->m_shape.IsRegular()) ReportCheckError(findings, "Irregular Cell", cell);
    ForEachSlot(cell->m_rowRange, cell->m_colRange, [&](int32_t column, int32_t row) {
      // Goes from the cell to the map, while CheckCellMap goes from the map to the cell. Both are
      // needed, since either side can be out of step alone.
      if (table.m_grid.CellAt(column, row) != cell) {
        ReportCheckError(findings, "Inconsictent data struture in table", cell);
      }
    });
  }
}

void CheckCellMap(const NupaLTable& table, CheckList& findings) {
  const CellGrid& grid = table.m_grid;
  const NodeSet children(table.m_list.begin(), table.m_list.end());
  // Kept apart so that cells that are not children of the table are listed after all the range
  // findings.
  CheckList strangers;
  ForEachSlot({0, grid.rows - 1}, {0, grid.columns - 1}, [&](int32_t column, int32_t row) {
    const Ref<NupaLCell> cell = grid.CellAt(column, row).As<NupaLCell>();
    // A hole is allowed and gives no finding.
    if (!cell) return;
    if (!Includes(cell->m_rowRange, row)) ReportCheckError(findings, "Bad rowRange of Cell", cell);
    if (!Includes(cell->m_colRange, column)) ReportCheckError(findings, "Bad colRange of Cell", cell);
    if (!children.contains(cell)) ReportCheckError(strangers, "Bad data structure", cell);
  });
  // Moves the entries over and leaves the local list empty.
  findings.splice(findings.end(), strangers);
}

}  // namespace

void NupaLTable::Check(NodeCheckSetting& setting, CheckList& findings) {
  NupaNode::Check(setting, findings);
  const GridLines lines(m_grid, Box());
  CheckRanges(*this, findings);
  CheckSize(*this, lines, findings);
  // The comparisons with exact positions are made only on request; the checks of ranges, size and
  // cell map run regardless.
  if (setting.exactGridCheck) {
    CheckLines(*this, lines, findings);
    CheckCellsLieOnGrid(*this, lines, findings);
  }
  CheckCellMap(*this, findings);
}
