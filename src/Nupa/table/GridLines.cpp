#include "Nupa/table/GridLines.h"

#include <algorithm>

#include "Nupa/table/NupaLCell.h"

namespace {

constexpr _LS_COUNTRANGE kNoSlots{-1, -1};

std::vector<int32_t> LinesOf(const std::vector<int32_t>& sizes, int32_t count, int32_t origin) {
  std::vector<int32_t> lines{origin};
  for (int32_t i = 0; i < count; ++i) lines.push_back(lines.back() + (i < std::ssize(sizes) ? sizes[i] : 0));
  return lines;
}

std::vector<int32_t> SizesBetween(const std::set<int32_t>& lines) {
  std::vector<int32_t> sizes;
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    if (line != lines.begin()) sizes.push_back(*line - *std::prev(line));
  }
  return sizes;
}

int32_t LineAt(const std::vector<int32_t>& lines, int32_t index) {
  return lines[std::clamp<ptrdiff_t>(index, 0, std::ssize(lines) - 1)];
}

_LS_COUNTRANGE SlotsBetween(const std::vector<int32_t>& lines, int32_t from, int32_t to) {
  const int32_t lastSlot = static_cast<int32_t>(lines.size()) - 2;
  const int32_t low = std::min(FirstLineFrom(lines, from), lastSlot);
  return {low, std::clamp(FirstLineFrom(lines, to) - 1, low, lastSlot)};
}

int32_t LineFromOrLast(const std::vector<int32_t>& lines, int32_t position) {
  return FirstLineFrom(lines, std::min(position, lines.back()));
}

// The band may touch the next line, but not reach past it.
std::optional<int32_t> LineWithin(const std::vector<int32_t>& lines, int32_t from, int32_t to) {
  const int32_t line = LineFromOrLast(lines, from);
  const int32_t next = LineFromOrLast(lines, to);
  if (next == line + 1 || (next == line && lines[line] == std::min(to, lines.back()))) return line;
  return std::nullopt;
}

// Meant for ends that lie on lines; within a slot, a start skips the next slot too and an end takes it in.
std::optional<CellGrid::EdgeSpan> SpanAlong(std::optional<int32_t> line, const std::vector<int32_t>& lines,
                                            int32_t from, int32_t to) {
  const int32_t start = LineFromOrLast(lines, from);
  const int32_t end = LineFromOrLast(lines, to);
  const _LS_COUNTRANGE slots{lines[start] == from ? start : start + 1,
                             lines[end] == std::min(to, lines.back()) ? end - 1 : end};
  if (!line || slots.low > slots.high) return std::nullopt;
  return CellGrid::EdgeSpan{*line, slots};
}

}  // namespace

std::vector<int32_t> CellGrid::RowLines(int32_t originY) const { return LinesOf(rowHeights, rows, originY); }

std::vector<int32_t> CellGrid::ColumnLines(int32_t originX) const { return LinesOf(columnWidths, columns, originX); }

std::optional<CellGrid::EdgeSpan> CellGrid::FindVerticalEdgeSpan(const tagRECT& band) const {
  return SpanAlong(LineWithin(ColumnLines(0), band.left, band.right), RowLines(0), band.top, band.bottom);
}

std::optional<CellGrid::EdgeSpan> CellGrid::FindHorizontalEdgeSpan(const tagRECT& band) const {
  return SpanAlong(LineWithin(RowLines(0), band.top, band.bottom), ColumnLines(0), band.left, band.right);
}

int32_t FirstLineFrom(const std::vector<int32_t>& lines, int32_t position) {
  const auto line = std::find_if(lines.begin(), lines.end(), [position](int32_t at) { return at >= position; });
  return static_cast<int32_t>(line - lines.begin());
}

tagRECT GridLines::BoxOf(_LS_COUNTRANGE rows, _LS_COUNTRANGE columns) const {
  return {LineAt(xs, columns.low), LineAt(ys, rows.low), LineAt(xs, columns.high + 1), LineAt(ys, rows.high + 1)};
}

void GridLines::PlaceByBox(const Ref<NupaLCell>& cell, CellGrid& grid) const {
  const tagRECT& box = cell->Box();
  if (!grid.HasSlot(0, 0) || box.bottom <= ys.front() || box.right <= xs.front()) {
    cell->SetGridRanges(kNoSlots, kNoSlots);
    return;
  }
  cell->SetGridRanges(SlotsBetween(ys, box.top, box.bottom), SlotsBetween(xs, box.left, box.right));
  grid.FillCellMap(cell);
}

void GridBoundaries::AddEdges(const tagRECT& box) {
  xs.insert({box.left, box.right});
  ys.insert({box.top, box.bottom});
}

void GridBoundaries::ApplyTo(CellGrid& grid) const {
  const std::vector<int32_t> heights = SizesBetween(ys);
  const std::vector<int32_t> widths = SizesBetween(xs);
  grid.Resize(static_cast<int32_t>(heights.size()), static_cast<int32_t>(widths.size()));
  grid.rowHeights = heights;
  grid.columnWidths = widths;
}
