// Works out the grid of an hOCR table. Its cells say which slots they take, as in HTML, and have boxes that may leave
// gaps or overlap a little; a grid line runs midway between the cells on its two sides.
#include <algorithm>
#include <functional>
#include <utility>

#include "dibrel/Strings.h"
#include "zontak/HocrElement.h"
#include "zontak/QPRZ_Shape.h"

namespace hocr {

namespace {

// Limits a single span; Span refuses a larger value instead of clamping it.
constexpr int kMaxSpan = 1000;

// A cell along one axis.
struct Stretch {
  int firstLine;
  int lastLine;
  int from;
  int to;
};

// Descends into row groups but not into rows or cells, so the rows of a table nested in a cell
// stay out of this grid.
void CollectRows(const Element& parent, std::vector<Element>& rows) {
  for (const Element& child : parent.Children()) {
    if (child.IsTag({"tr"})) rows.push_back(child);
    if (child.IsTag({"thead", "tbody", "tfoot"})) CollectRows(child, rows);
  }
}

// A missing or empty attribute counts as 1. Anything else must be a number from 1 to kMaxSpan, and
// the final dereference relies on Fail not returning.
int Span(const Element& cell, const char* attribute) {
  if (cell.Attribute(attribute).empty()) return 1;
  const std::optional<int32_t> span = TextToInt(Trimmed(cell.Attribute(attribute)));
  if (!span || *span < 1 || *span > kMaxSpan) cell.Fail(std::string(attribute) + " is not a plausible number");
  return *span;
}

std::vector<ocr::Cell> PlaceCells(const std::vector<Element>& rows, std::vector<TableCell>& elements) {
  std::vector<ocr::Cell> cells;
  // Holds the first row in which each column is free again; a cell in row 1 with a row span of 2
  // sets its columns to 3.
  std::vector<int> freeFromRow;  // by column
  for (int row = 0; row < std::ssize(rows); ++row) {
    int column = 0;
    for (const Element& element : rows[row].Children()) {
      if (!element.IsTag({"td", "th"})) continue;
      while (column < std::ssize(freeFromRow) && freeFromRow[column] > row) ++column;
      // A row span that reaches past the last row is cut: 5 in row 2 of 4 rows becomes 2.
      const int rowSpan = std::min(Span(element, "rowspan"), static_cast<int>(rows.size()) - row);
      // The index is taken before the push below, so it is the position that this cell is about to
      // get.
      elements.push_back({element, cells.size()});
      cells.push_back({row, column, rowSpan, Span(element, "colspan")});
      const int end = column + cells.back().columnSpan;
      // Checked before the resize, so that wide spans cannot make the grid grow past the limit.
      if (rows.size() * end > ocr::kMaxZonesOrCells) element.Fail("the table has too many cells");
      if (end > std::ssize(freeFromRow)) freeFromRow.resize(end);
      for (; column < end; ++column) {
        // The search for a free column looked at the first slot alone; a column span can still
        // reach a column that a cell from an earlier row holds.
        if (std::exchange(freeFromRow[column], row + rowSpan) > row) element.Fail("the cell runs into another");
      }
    }
  }
  return cells;
}

// The positions of the grid lines 0 to `lastLine`; those that no cell with a box touches are spread evenly.
std::vector<int> GridLines(const std::vector<Stretch>& stretches, int lastLine, int low, int high) {
  std::vector<std::optional<int>> ends(lastLine + 1), starts(lastLine + 1);
  for (const auto& [first, last, from, to] : stretches) {
    starts[first] = std::min(starts[first].value_or(from), from);
    ends[last] = std::max(ends[last].value_or(to), to);
  }
  std::vector<int> lines(lastLine + 1, low);
  for (int line = 1, known = 0; line <= lastLine; ++line) {
    const std::optional<int> touched = ends[line] ? ends[line] : starts[line];
    if (line < lastLine && !touched) continue;
    // With cells ending at 100 and starting at 110, the line lies at 105. If one side is missing,
    // the other is averaged with itself and so stays as it is.
    lines[line] = line == lastLine ? high : (*touched + starts[line].value_or(*touched)) / 2;
    for (int between = known + 1; between < line; ++between) {
      lines[between] =
          lines[known] + static_cast<int>(int64_t{lines[line] - lines[known]} * (between - known) / (line - known));
    }
    known = line;
  }
  return lines;
}

KernelBorders BordersOf(const Element& table) {
  if (TextToInt(table.Attribute("border")).value_or(0) <= 0) return {};
  const KernelBorder single = {KernelLineStyle::Single, 2};
  return {single, single, single, single};
}

}  // namespace

// `cells` should come in empty, because the indexes stored in it count from the start of this
// grid.
ocr::Table ReadTableGrid(const Element& table, const tagRECT& page, bool rightToLeft, std::vector<TableCell>& cells) {
  std::vector<Element> rows;
  CollectRows(table, rows);
  ocr::Table grid{.cells = PlaceCells(rows, cells)};
  if (cells.empty()) return grid;
  int columnCount = 0;
  for (const ocr::Cell& cell : grid.cells) columnCount = std::max(columnCount, cell.column + cell.columnSpan);

  QPRZ_Rect bounds = table.Box() ? QPRZ_Rect(table.BoxOn(page)) : QPRZ_Rect();
  std::vector<Stretch> across, down;
  for (const auto& [element, index] : cells) {
    ocr::Cell& cell = grid.cells[index];
    // Mirrored before the column goes into `across`, since grid lines run from left to right: in 4
    // columns, a cell at column 0 with span 2 moves to column 2.
    if (rightToLeft) cell.column = columnCount - cell.column - cell.columnSpan;
    cell.info.borders = BordersOf(table);
    // A cell without a box keeps its place in the grid but has no say in where the lines run.
    if (!element.Box()) continue;
    const tagRECT box = element.BoxOn(page);
    bounds.Add(box);
    across.push_back({cell.column, cell.column + cell.columnSpan, box.left, box.right});
    down.push_back({cell.row, cell.row + cell.rowSpan, box.top, box.bottom});
  }
  if (across.empty()) table.Fail("no cell of the table has a bbox");

  grid.columnEdges =
      GridLines(across, columnCount, std::max(bounds.left, page.left), std::min(bounds.right, page.right));
  grid.rowEdges = GridLines(down, static_cast<int>(rows.size()), std::max(bounds.top, page.top),
                            std::min(bounds.bottom, page.bottom));
  for (const std::vector<int>* edges : {&grid.rowEdges, &grid.columnEdges}) {
    // Edges must strictly increase, so 0, 50, 50, 100 is refused for its column or row of no
    // width.
    if (std::ranges::adjacent_find(*edges, std::greater_equal()) != edges->end()) {
      table.Fail("the boxes of the cells form no grid");
    }
  }
  return grid;
}

}  // namespace hocr
