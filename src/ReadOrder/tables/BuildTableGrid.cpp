/*
 * Flattens a table's nested cells into one grid in two passes. GridSources works through a queue
 * that starts with the separators and grows as cells are opened; it detaches the cells and notes
 * boundaries, leaf cells, rule lines, and areas and frames with a background or decoration. The
 * boundaries then fix the rows and columns, and GridWriter puts the leaves back as children of the
 * table and writes borders and colours into its grid. The writer reads the grid lines once when it
 * is made, so the boundaries must have been applied before.
 */
#include "ReadOrder/tables/BuildTableGrid.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/shared/RuleLineKinds.h"

namespace {

using Cells = std::vector<Ref<NupaLCell>>;
using Lines = std::vector<int32_t>;

// Needs at least two cells. If the second lies both to the right and lower, the later cells
// decide: with the first at x 0 to 100 and the second at 120 to 200, a third from 210 on means
// columns, one at 0 means rows. Without a third the answer is columns.
bool StandSideBySide(const Cells& cells) {
  const tagRECT& first = cells[0]->Box();
  const tagRECT& second = cells[1]->Box();
  const auto isRightOfSecond = [&second](const Ref<NupaLCell>& cell) { return cell->Box().left >= second.right; };
  return first.right <= second.left &&
         (second.top < first.bottom || std::all_of(cells.begin() + 2, cells.end(), isRightOfSecond));
}

// Takes the tree of bands apart, and notes what the grid is made from.
class GridSources {
 public:
  GridSources(NupaLTable& table, const NodeList& separators);

  GridBoundaries boundaries;
  Cells leaves;
  std::vector<Ref<NupaLRuleLine>> ruleLines;
  NodeList colored;
  NodeList decorated;

 private:
  void Visit(const NupaNodePtr& node);
  void VisitTable();
  void VisitCell(const Ref<NupaLCell>& cell);
  void VisitRuleLine(const Ref<NupaLRuleLine>& line);
  void VisitAreaOrFrame(const NupaNodePtr& node);
  void AddGaps(const Cells& cells);
  void AddSides(const NupaNode& node, bool (*isWanted)(const _LS_LINEATTR&));

  NupaLTable& m_table;
  NodeList m_queue;
};

GridSources::GridSources(NupaLTable& table, const NodeList& separators) : m_table(table), m_queue(separators) {
  boundaries.AddEdges(table.Box());
  VisitTable();
  for (; !m_queue.empty(); m_queue.pop_front()) Visit(m_queue.front());
  // The list of decorated nodes is complete only once the queue is empty.
  for (const NupaNodePtr& node : decorated) AddSides(*node, IsDrawnLine);

  // The grid starts at the table's corner: a boundary before it would give a row or column of no or negative size.
  boundaries.xs.erase(boundaries.xs.begin(), boundaries.xs.find(table.Box().left));
  // Both searches rely on the table's own edges having been added first; a miss would return end()
  // and erase every boundary.
  boundaries.ys.erase(boundaries.ys.begin(), boundaries.ys.find(table.Box().top));
}

void GridSources::Visit(const NupaNodePtr& node) {
  // Tested before the plain area, whose branch would take a table area too. The cells join this
  // table's queue, so a nested table dissolves into the same grid.
  if (IsTableArea(node)) {
    NodeList cells = CollectContent(*node, {NodeType::Cell});
    AppendChildNodes(m_table, cells);
    m_queue.splice(m_queue.end(), cells);
  } else if (node.Is(NodeType::Area) || node.Is(NodeType::Frame)) {
    VisitAreaOrFrame(node);
  } else if (const Ref<NupaLRuleLine> line = node.As<NupaLRuleLine>()) {
    VisitRuleLine(line);
  } else if (const Ref<NupaLCell> cell = node.As<NupaLCell>()) {
    VisitCell(cell);
  } else {
    VisitTable();
  }
}

void GridSources::VisitTable() {
  // The gaps are measured while the children are still in place. The removal loop runs over the
  // result of NodesOf and not over m_list, which RemoveChild changes.
  AddGaps(NodesOf<NupaLCell>(m_table.m_list));
  m_queue.splice(m_queue.end(), CollectContent(m_table, {NodeType::Cell}));
  for (const NupaNodePtr& child : NodesOf(m_table.m_list)) m_table.RemoveChild(child);
}

void GridSources::VisitCell(const Ref<NupaLCell>& cell) {
  if (cell->m_list.empty()) return;
  m_queue.insert(m_queue.end(), cell->m_list.begin(), cell->m_list.end());
  // The first child decides. A cell with content becomes a leaf and keeps its children, which are
  // queued all the same so that their backgrounds and borders are noted; a cell of cells is
  // measured, emptied and discarded.
  if (!cell->m_list.front().Is<NupaLCell>()) return leaves.push_back(cell);

  AddGaps(NodesOf<NupaLCell>(cell->m_list));
  for (const NupaNodePtr& child : NodesOf(cell->m_list)) cell->RemoveChild(child);
  DiscardNode(cell);
}

void GridSources::VisitRuleLine(const Ref<NupaLRuleLine>& line) {
  ruleLines.push_back(line);
  const tagRECT& box = line->Box();
  if (IsUprightRuleLine(line)) {
    // The line shrinks to its centre, so its thickness makes one boundary and not two: x from 100
    // to 104 and y from 0 to 500 give 102, 0 and 499. DrawRuleLine shortens it by the same 1.
    boundaries.AddEdges({CenterX(box), box.top, CenterX(box), box.bottom - 1});
  } else {
    boundaries.AddEdges({box.left, CenterY(box), box.right - 1, CenterY(box)});
  }
}

void GridSources::VisitAreaOrFrame(const NupaNodePtr& node) {
  if (HasOwnBackground(*node)) {
    boundaries.AddEdges(node->Box());
    colored.push_back(node);
  }
  if (node->HasDecoration()) {
    AddSides(*node, [](const _LS_LINEATTR& side) { return side.type == L_LINE_NONE; });
    decorated.push_back(node);
  }
}

// In the middle of each gap, but tight against a picture that has text on the other side.
void GridSources::AddGaps(const Cells& cells) {
  if (cells.size() < 2) return;
  const bool sideBySide = StandSideBySide(cells);
  for (size_t index = 1; index < cells.size(); ++index) {
    const NupaLCell& before = *cells[index - 1];
    const NupaLCell& after = *cells[index];
    const int32_t start = sideBySide ? before.Box().right : before.Box().bottom;
    const int32_t end = sideBySide ? after.Box().left : after.Box().top;
    const bool pictureBefore = FindFirstNodeOfType(before, NodeType::Picture) != nullptr;
    const bool pictureAfter = FindFirstNodeOfType(after, NodeType::Picture) != nullptr;
    // Between 100 and 140 the boundary is 120; with a picture only before the gap it is 100, only
    // after it 140.
    const int32_t tight = pictureBefore ? start : end;
    (sideBySide ? boundaries.xs : boundaries.ys).insert(pictureBefore == pictureAfter ? (start + end) / 2 : tight);
  }
}

void GridSources::AddSides(const NupaNode& node, bool (*isWanted)(const _LS_LINEATTR&)) {
  const _LS_BORDER borders = node.GetBorders();
  if (isWanted(borders.left)) boundaries.xs.insert(node.Box().left);
  if (isWanted(borders.right)) boundaries.xs.insert(node.Box().right);
  if (isWanted(borders.top)) boundaries.ys.insert(node.Box().top);
  if (isWanted(borders.bottom)) boundaries.ys.insert(node.Box().bottom);
}

// That [from, to) reaches into: -1 in front of the grid, and the number of slots behind it.
_LS_COUNTRANGE SlotsCovered(const Lines& lines, int32_t from, int32_t to) {
  // With lines at 0, 100 and 200, the range 100 to 200 covers slot 1 alone, because from + 1 keeps
  // a start on a line out of the slot before it; 99 to 200 covers slots 0 and 1.
  return {FirstLineFrom(lines, from + 1) - 1, FirstLineFrom(lines, to) - 1};
}

int32_t LastSlot(const Lines& lines) { return static_cast<int32_t>(lines.size()) - 2; }

_LS_COUNTRANGE SlotsAlongRuleLine(const Lines& lines, int32_t from, int32_t to) {
  // Unlike a box, a rule line that starts inside a slot begins at the next one: with lines at 0,
  // 100 and 200, 30 to 199 covers slot 1 only. The min also gives std::clamp a lower bound that is
  // not above its upper one.
  const int32_t first = std::min(FirstLineFrom(lines, from), LastSlot(lines));
  return {first, std::clamp(FirstLineFrom(lines, to) - 1, first, LastSlot(lines))};
}

int32_t LineUnderRuleLine(const Lines& lines, int32_t from) {
  // The search from the near edge finds the boundary at the rule line's centre, unless another
  // lies between. LastSlot + 1 is the index of the last line.
  return std::min(FirstLineFrom(lines, from), LastSlot(lines) + 1);
}

// Fills a grid whose rows and columns are laid out.
class GridWriter {
 public:
  explicit GridWriter(NupaLTable& table) : m_table(table), m_grid(table.m_grid), m_lines(table.m_grid, table.Box()) {}

  void PlaceLeaf(const Ref<NupaLCell>& cell) { Place(cell, ColumnsOf(cell->Box()), RowsOf(cell->Box())); }
  void DrawBorders(const NupaNode& node);
  void DrawRuleLine(const NupaLRuleLine& line);
  void PaintBackground(const NupaNode& node);

 private:
  using Span = std::optional<CellGrid::EdgeSpan>;

  _LS_COUNTRANGE ColumnsOf(const tagRECT& box) const { return SlotsCovered(m_lines.xs, box.left, box.right); }
  _LS_COUNTRANGE RowsOf(const tagRECT& box) const { return SlotsCovered(m_lines.ys, box.top, box.bottom); }
  void Place(const Ref<NupaLCell>& cell, _LS_COUNTRANGE columns, _LS_COUNTRANGE rows);
  void DrawVertical(const Span& span, const _LS_LINEATTR& line);
  void DrawHorizontal(const Span& span, const _LS_LINEATTR& line);

  NupaLTable& m_table;
  CellGrid& m_grid;
  const GridLines m_lines;
};

void GridWriter::Place(const Ref<NupaLCell>& cell, _LS_COUNTRANGE columns, _LS_COUNTRANGE rows) {
  m_grid.PlaceCell(cell, columns, rows);
  AppendChildNode(m_table, cell);
  // BoxOf takes rows first and PlaceCell columns first; both ranges have the same type, so a swap
  // would compile.
  cell->m_shape = NupaShape(m_lines.BoxOf(rows, columns));
}

void GridWriter::DrawVertical(const Span& span, const _LS_LINEATTR& line) {
  if (!span) return;
  // Vertical borders are indexed by row and then line, horizontal ones by line and then column.
  // The high slot is included.
  for (int32_t row = span->slots.low; row <= span->slots.high; ++row) m_grid.verticalBorders[row][span->line] = line;
}

void GridWriter::DrawHorizontal(const Span& span, const _LS_LINEATTR& line) {
  if (!span) return;
  for (int32_t column = span->slots.low; column <= span->slots.high; ++column) {
    m_grid.horizontalBorders[span->line][column] = line;
  }
}

void GridWriter::DrawBorders(const NupaNode& node) {
  // The edge search counts from the table's corner, unlike m_lines, which takes positions as they
  // are.
  const tagRECT box = Translated(node.Box(), -m_table.Box().left, -m_table.Box().top);
  const _LS_BORDER borders = node.GetBorders();
  for (const auto& [side, x] : {std::pair{borders.left, box.left}, {borders.right, box.right}}) {
    // The band reaches half the line's width to each side, but not past the box's right edge:
    // width 20 gives 290 to 310 for a left side at 300, and 490 to 500 for a right side at 500.
    const tagRECT band{std::max(0, x - side.width / 2), box.top, std::min(x + side.width / 2, box.right), box.bottom};
    if (IsDrawnLine(side)) DrawVertical(m_grid.FindVerticalEdgeSpan(band), side);
  }
  for (const auto& [side, y] : {std::pair{borders.top, box.top}, {borders.bottom, box.bottom}}) {
    const tagRECT band{box.left, std::max(0, y - side.width / 2), box.right, std::min(y + side.width / 2, box.bottom)};
    if (IsDrawnLine(side)) DrawHorizontal(m_grid.FindHorizontalEdgeSpan(band), side);
  }
}

void GridWriter::DrawRuleLine(const NupaLRuleLine& line) {
  const bool isUpright = IsUprightRuleLine(line.Self());
  tagRECT box = line.Box();
  --(isUpright ? box.bottom : box.right);  // where it ends the grid has its line
  // A rule line that ends at or before the table's corner would otherwise be pushed onto the first
  // line or slot of the grid.
  if (box.right <= m_table.Box().left || box.bottom <= m_table.Box().top) return;

  _LS_LINEATTR border = line.m_lineAttr;
  // A line that is not set leaves the border as it is, while an explicit none overwrites what
  // DrawBorders put there.
  if (border.type == L_LINE_NOSET) return;
  if (border.type == L_LINE_NONE) border = {L_LINE_NONE, 0, L_C_DefBackground};
  if (isUpright) {
    DrawVertical({{LineUnderRuleLine(m_lines.xs, box.left), SlotsAlongRuleLine(m_lines.ys, box.top, box.bottom)}},
                 border);
  } else {
    DrawHorizontal({{LineUnderRuleLine(m_lines.ys, box.top), SlotsAlongRuleLine(m_lines.xs, box.left, box.right)}},
                   border);
  }
}

// All its slots get the colour, but of the cells only the one in the first slot, which is made if need be. Slots
// before or behind the grid are left out: a cell made there would lie outside the grid.
void GridWriter::PaintBackground(const NupaNode& node) {
  const auto clipped = [](_LS_COUNTRANGE slots, int32_t count) {
    return _LS_COUNTRANGE{std::max(slots.low, 0), std::min(slots.high, count - 1)};
  };
  const _LS_COUNTRANGE columns = clipped(ColumnsOf(node.Box()), m_grid.columns);
  const _LS_COUNTRANGE rows = clipped(RowsOf(node.Box()), m_grid.rows);
  if (columns.high < 0 || rows.high < 0) return;

  const uint32_t color = node.GetBackgroundColor();
  for (int32_t row = rows.low; row <= rows.high; ++row) {
    for (int32_t column = columns.low; column <= columns.high; ++column) m_grid.SetCellBackground(color, column, row);
  }

  const bool coversSlots = columns.low <= columns.high && rows.low <= rows.high;
  Ref<NupaLCell> cell = coversSlots ? m_grid.CellAt(columns.low, rows.low).As<NupaLCell>() : nullptr;
  if (!cell) {
    cell = MakeNode<NupaLCell>();
    Place(cell, coversSlots ? _LS_COUNTRANGE{columns.low, columns.low} : columns,
          coversSlots ? _LS_COUNTRANGE{rows.low, rows.low} : rows);
  }
  cell->m_backgroundColor = color;
}

}  // namespace

bool BuildTableGrid(NupaLTable& table, const NodeList& separators) {
  const GridSources sources(table, separators);
  if (sources.leaves.empty()) return false;
  sources.boundaries.ApplyTo(table.m_grid);

  GridWriter writer(table);
  // Leaves go in before the backgrounds, since PaintBackground makes a new cell where it finds
  // none in the first slot.
  for (const Ref<NupaLCell>& cell : sources.leaves) writer.PlaceLeaf(cell);
  if (!table.m_grid.HasSlot(0, 0)) return true;  // no lines to draw on, and a cell made for a colour would have no slot
  for (const NupaNodePtr& node : sources.decorated) writer.DrawBorders(*node);
  // Drawn after the nodes' own borders, so a rule line wins where both fall on the same grid line.
  for (const Ref<NupaLRuleLine>& line : sources.ruleLines) writer.DrawRuleLine(*line);
  // A later colour replaces an earlier one, and the separators were queued first, so an area's
  // colour covers that of a separator frame around it.
  for (const NupaNodePtr& node : sources.colored) writer.PaintBackground(*node);
  return true;
}
