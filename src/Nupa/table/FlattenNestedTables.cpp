// Replaces each cell that holds a table by that table's cells. The new grid has a line wherever the outer grid, a cell
// or a nested grid has one, and the visible lines of all of them are drawn into it.
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"

namespace {

constexpr int32_t kMaxGridCount = 1023;  // rows, and columns

// A visible line on the page: a rectangle without width or without height.
struct Segment {
  _LS_LINEATTR line;
  tagRECT span;
};

struct GridPlan {
  GridBoundaries boundaries;
  std::vector<Segment> segments;
};

bool IsTooLarge(const CellGrid& grid) { return grid.rows > kMaxGridCount || grid.columns > kMaxGridCount; }

Ref<NupaLTable> NestedTable(const NupaLCell& cell) { return FindChildOfType(cell, NodeType::Table).As<NupaLTable>(); }

void AddGrid(GridPlan& plan, const CellGrid& grid, const tagRECT& box) {
  const GridLines lines(grid, box);
  plan.boundaries.xs.insert(lines.xs.begin(), std::prev(lines.xs.end()));
  plan.boundaries.ys.insert(lines.ys.begin(), std::prev(lines.ys.end()));
  const auto add = [&plan](const _LS_LINEATTR& line, const tagRECT& span) {
    if (IsDrawnLine(line)) plan.segments.push_back({line, span});
  };
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; ++column) {
      const auto [left, top, right, bottom] = lines.BoxOf({row, row}, {column, column});
      _LS_BORDER borders;
      grid.GetCellBorders(borders, column, row);
      if (row == 0) add(borders.top, {left, top, right, top});
      if (column == 0) add(borders.left, {left, top, left, bottom});
      add(borders.right, {right, top, right, bottom});
      add(borders.bottom, {left, bottom, right, bottom});
    }
  }
}

GridPlan PlanGrid(const NupaLTable& table, const std::vector<Ref<NupaLCell>>& cells) {
  GridPlan plan;
  plan.boundaries.AddEdges(table.Box());
  AddGrid(plan, table.m_grid, table.Box());
  for (const Ref<NupaLCell>& cell : cells) {
    plan.boundaries.AddEdges(cell->Box());
    const Ref<NupaLTable> nested = NestedTable(*cell);
    if (nested && !IsTooLarge(nested->m_grid)) AddGrid(plan, nested->m_grid, cell->Box());
  }
  return plan;
}

// The cell that the box overlaps most, or else the closest.
NupaLCell& NearestCell(const std::vector<Ref<NupaLCell>>& cells, const tagRECT& box) {
  const auto closeness = [&box](const Ref<NupaLCell>& cell) {
    const int32_t gap =
        std::min(HorizontalOverlap(cell->Box(), box), 0) + std::min(VerticalOverlap(cell->Box(), box), 0);
    return std::pair(gap, RectSurface(Intersection(cell->Box(), box)));
  };
  return **std::max_element(cells.begin(), cells.end(),
                            [&](const auto& a, const auto& b) { return closeness(a) < closeness(b); });
}

// The other cells of the table, which can take in what a host without a nested cell holds.
std::vector<Ref<NupaLCell>> CellsBeside(const NupaLTable& table, const Ref<NupaLCell>& host) {
  std::vector<Ref<NupaLCell>> cells = CollectNodes<NupaLCell>(table);
  std::erase(cells, host);
  return cells;
}

// Returns the cells that take the host's place: the nested table's, or none. Whatever else the host and the nested
// table hold goes to the nearest of them, or, when the nested table has no cells, to the nearest other cell; with no
// cell left at all, it leaves the table and stays on the page right after it.
std::vector<Ref<NupaLCell>> Unnest(NupaLTable& table, const Ref<NupaLCell>& host) {
  const Ref<NupaLTable> nested = NestedTable(*host);
  const std::vector<Ref<NupaLCell>> cells = CollectNodes<NupaLCell>(*nested);
  for (const Ref<NupaLCell>& cell : cells) AppendChildNode(table, cell);
  AppendChildNodes(*host, nested->m_list);
  DiscardNode(nested);

  const std::vector<Ref<NupaLCell>> receivers = cells.empty() ? CellsBeside(table, host) : cells;
  if (!receivers.empty()) {
    for (const NupaNodePtr& node : std::exchange(host->m_list, {}))
      InsertChildSorted(NearestCell(receivers, node->Box()), node);
  } else if (table.m_Parent) {
    InsertChildNodesAfter(*table.m_Parent, FindNodeInParent(table), NodeList(host->m_list));
  }
  for (auto& row : table.m_grid.cellMap) std::replace(row.begin(), row.end(), NupaNodePtr(host), {});
  DiscardNode(host);
  return cells;
}

void DrawSegment(CellGrid& grid, const GridLines& lines, const Segment& segment) {
  const int32_t firstColumn = FirstLineFrom(lines.xs, segment.span.left);
  const int32_t firstRow = FirstLineFrom(lines.ys, segment.span.top);
  const int32_t lastColumn = std::max(FirstLineFrom(lines.xs, segment.span.right) - 1, firstColumn);
  const int32_t lastRow = std::max(FirstLineFrom(lines.ys, segment.span.bottom) - 1, firstRow);
  if (lastRow > grid.rows || lastColumn > grid.columns) return;
  auto& borders = Width(segment.span) == 0 ? grid.verticalBorders : grid.horizontalBorders;
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    for (int32_t column = firstColumn; column <= lastColumn; ++column) borders[row][column] = segment.line;
  }
}

}  // namespace

void NupaLTable::FlattenNestedTables() {
  std::vector<Ref<NupaLCell>> cells = CollectNodes<NupaLCell>(*this);
  const auto isHost = [](const Ref<NupaLCell>& cell) { return HasChildOfType(*cell, NodeType::Table); };
  if (IsTooLarge(m_grid) || std::none_of(cells.begin(), cells.end(), isHost)) return;

  const GridPlan plan = PlanGrid(*this, cells);
  plan.boundaries.ApplyTo(m_grid);
  const GridLines lines(m_grid, Box());
  // The list grows: a cell that moves up may hold a table too.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (isHost(cells[i])) {
      const std::vector<Ref<NupaLCell>> movedUp = Unnest(*this, cells[i]);
      cells.insert(cells.end(), movedUp.begin(), movedUp.end());
    } else {
      lines.PlaceByBox(cells[i], m_grid);
    }
  }
  if (!m_grid.HasSlot(0, 0)) return;
  m_grid.EnsureBorders();
  for (const Segment& segment : plan.segments) DrawSegment(m_grid, lines, segment);
}
