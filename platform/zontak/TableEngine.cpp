/*
 * Turns the letters of a page into a table by looking at the white between them. ParseTable splits
 * the letters into lines, EdgesAround finds row and column edges in the gaps of their ink, and
 * Grid numbers the cells row by row. LettersByCell then sorts copies of the letters into those
 * cells, and AddCellLetters writes them back to the emptied page. All checks come before the first
 * change, so a page that is refused keeps its zones and letters.
 */
#include "zontak/TableEngine.h"

#include <algorithm>
#include <map>

#include "zontak/PageContent.h"
#include "zontak/QPRZ_Shape.h"
#include "zontak/TextBlock.h"

namespace {

// In letter heights. The blank between two words is about half of one.
constexpr double kMinColumnGap = 1.5;

// A stretch along one axis.
struct Extent {
  int from;
  int to;
};

struct TextLine {
  std::vector<LETTER> letters;
  QPRZ_Rect ink;

  int Middle() const { return (ink.top + ink.bottom) / 2; }
};

bool HasBox(const LETTER& letter) { return letter.Box() != tagRECT{}; }
bool IsInk(const LETTER& letter) { return letter.code != u' ' && HasBox(letter); }

// A stretch without ink joins the line that follows.
std::vector<TextLine> LinesOf(std::span<const LETTER> letters) {
  std::vector<TextLine> lines(1);
  for (const LETTER& letter : letters) {
    TextLine& line = lines.back();
    line.letters.push_back(letter);
    if (IsInk(letter)) line.ink.Add(letter.Box());
    // An end mark closes a line only once it has ink, and a last line without ink is dropped
    // below. ParseTable and LettersByCell rely on this when they dereference the first ink letter
    // of a line.
    if ((letter.layout & LETTER::kEndOfLine) != 0 && !line.ink.IsEmpty()) lines.emplace_back();
  }
  if (lines.back().ink.IsEmpty()) lines.pop_back();
  return lines;
}

// The edges of the zone and, between them, the middle of every gap that is at least so wide.
std::vector<int> EdgesAround(std::vector<Extent> filled, double minGap, Extent zone) {
  std::ranges::sort(filled, {}, &Extent::from);
  std::vector<int> edges = {zone.from};
  // There must be at least one extent. The reach is the furthest end so far, so a short extent
  // inside a longer one opens no gap.
  int reach = filled.front().to;
  for (const Extent& extent : filled) {
    const int middle = (reach + extent.from) / 2;
    // Extents 10 to 40 and 60 to 90 in a zone from 0 to 100 leave a gap of 20 with its middle at
    // 50, giving edges 0, 50, 100. The other two tests keep the edges ascending and inside the
    // zone.
    if (extent.from - reach >= minGap && middle > edges.back() && middle < zone.to) edges.push_back(middle);
    reach = std::max(reach, extent.to);
  }
  edges.push_back(zone.to);
  return edges;
}

// Descenders may reach the ascenders of the next line, so only the middle half of a line counts as filled.
std::vector<int> RowEdges(const std::vector<TextLine>& lines, const tagRECT& zone) {
  std::vector<Extent> filled;
  for (const TextLine& line : lines) {
    // Ink from 100 to 140 counts as 110 to 130, and from 136 to 176 as 146 to 166, so these
    // overlapping lines still part at 138.
    const int fringe = Height(line.ink) / 4;
    filled.push_back({line.ink.top + fringe, line.ink.bottom - fringe});
  }
  return EdgesAround(std::move(filled), 1, {zone.top, zone.bottom});
}

std::vector<int> ColumnEdges(std::span<const LETTER> letters, const tagRECT& zone) {
  std::vector<Extent> filled;
  std::vector<double> heights;
  for (const LETTER& letter : letters) {
    if (!IsInk(letter)) continue;
    filled.push_back({letter.x, letter.x + letter.width});
    // The lower bound keeps flat marks such as dots and hyphens from pulling down the median, and
    // with it the gap that parts columns.
    heights.push_back(std::max<double>(letter.height, letter.letterHeight / 2));
  }
  return EdgesAround(std::move(filled), kMinColumnGap * ocr::Median(std::move(heights)), {zone.left, zone.right});
}

// Both edge lists include the zone's borders, so three edges make two slots.
class Grid {
 public:
  Grid(std::vector<int> rowEdges, std::vector<int> columnEdges)
      : m_rowEdges(std::move(rowEdges)), m_columnEdges(std::move(columnEdges)) {}

  size_t CellCount() const { return (m_rowEdges.size() - 1) * Columns(); }
  // What lies outside the grid goes to the nearest cell.
  size_t CellAt(int x, int y) const { return SlotAt(m_rowEdges, y) * Columns() + SlotAt(m_columnEdges, x); }

  CTable ToTable() const {
    // The table's coordinates count from the top left corner of the zone, not of the page.
    const std::vector<int32_t> ys = FromOrigin(m_rowEdges);
    const std::vector<int32_t> xs = FromOrigin(m_columnEdges);
    std::vector<CELL_INFO> cells;
    for (size_t cell = 0; cell < CellCount(); ++cell) {
      const size_t row = cell / Columns();
      const size_t column = cell % Columns();
      cells.emplace_back().rect = {xs[column], ys[row], xs[column + 1], ys[row + 1]};
    }
    // The separators leave out the first and last edge, which are the borders of the table itself.
    return {{ys.begin() + 1, ys.end() - 1}, {xs.begin() + 1, xs.end() - 1}, std::move(cells)};
  }

 private:
  size_t Columns() const { return m_columnEdges.size() - 1; }

  static size_t SlotAt(const std::vector<int>& edges, int position) {
    // Searching only the inner edges keeps the slot in range. With edges 0, 50, 100, position 49
    // gives slot 0, while 50 and 500 both give slot 1.
    return std::upper_bound(edges.begin() + 1, edges.end() - 1, position) - (edges.begin() + 1);
  }

  static std::vector<int32_t> FromOrigin(const std::vector<int>& edges) {
    std::vector<int32_t> offsets;
    for (const int edge : edges) offsets.push_back(edge - edges.front());
    return offsets;
  }

  std::vector<int> m_rowEdges;
  std::vector<int> m_columnEdges;
};

// Blanks, and letters without a box, stay with the ink before them.
std::map<size_t, std::vector<LETTER>> LettersByCell(const std::vector<TextLine>& lines, const Grid& grid) {
  // The map is ordered by cell index, so the cells come out row by row.
  std::map<size_t, std::vector<LETTER>> cells;
  for (const TextLine& line : lines) {
    // Letters ahead of the first ink have none before them and go with that first ink instead.
    LETTER ink = *std::ranges::find_if(line.letters, IsInk);
    for (LETTER letter : line.letters) {
      if (IsInk(letter)) ink = letter;
      if (!HasBox(letter)) {
        letter.x = ink.x + ink.width;
        letter.y = ink.y;
        letter.width = 1;
        letter.height = ink.height;
        letter.baseLine = ink.baseLine;
      }
      // The middle of the whole line picks the row, so a raised or lowered letter cannot leave the
      // row of its neighbours.
      letter.cell = static_cast<uint16_t>(grid.CellAt(ink.x + ink.width / 2, line.Middle()));
      std::vector<LETTER>& cell = cells[letter.cell];
      // Blanks at the start of a cell are dropped. The ink that chose the cell is stored there
      // too, so no cell ends up empty, as AddCellLetters requires.
      if (!cell.empty() || letter.code != u' ') cell.push_back(letter);
    }
  }
  return cells;
}

// The blanks at the end of a cell reached across the gap; a narrow one takes their place.
void AddCellLetters(std::vector<LETTER> cell, CLetterCont& letters) {
  while (cell.back().code == u' ') cell.pop_back();
  cell.back().layout &= ~LETTER::kEndOfLine;
  for (const LETTER& letter : cell) letters.AddLetter(letter);
  letters.AddLineEnd();
  letters.GetText().back().layout |= LETTER::kEndOfCell;
}

RECERR ParseTable(CPage* page, int userZone) {
  if (page == nullptr || page->UserZone(userZone) == nullptr) return RECERR::InvalidParameter;
  CLetterCont& letters = page->Letters();
  const std::vector<TextLine> lines = LinesOf(letters.GetText());
  if (lines.empty()) return RECERR::RecognitionFailed;

  CZone zone = *page->UserZone(userZone);
  const Grid grid(RowEdges(lines, zone.rect), ColumnEdges(letters.GetText(), zone.rect));
  if (grid.CellCount() > ocr::kMaxZonesOrCells) return RECERR::RecognitionFailed;
  zone.type = ZONETYPE::Table;
  zone.rects.clear();
  zone.language = std::ranges::find_if(lines.front().letters, IsInk)->language;
  zone.table = grid.ToTable();
  page->OCRZones() = {std::move(zone)};

  // The lines hold copies of the letters, so the page can be emptied before it is filled again in
  // cell order.
  letters.Attach({});
  for (auto& [index, cell] : LettersByCell(lines, grid)) AddCellLetters(std::move(cell), letters);
  return RECERR::Ok;
}

}  // namespace

// The caller has to cast the entry back to ParseTableFunction before calling it.
ModuleEntries TableEngineEntries() { return {{kParseTableEntry, reinterpret_cast<ModuleEntry>(&ParseTable)}}; }
