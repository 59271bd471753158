/*
 * Collects zones, rule lines and page frames in twips and turns them into a recognised page. The
 * methods that add text go through Zone, which appends an entry and hands out a builder that
 * typesets into it. Build works on a copy: it scales the copy to pixels for the requested
 * resolution and passes it on, so one builder can serve several resolutions. Scan builds the same
 * way and then swaps in a rendered image.
 */
#include "support/PageBuilder.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "dibrel/Strings.h"
#include "support/PageRenderer.h"
#include "zontak/Typesetting.h"

namespace {

constexpr int kCellPadding = 80;
constexpr uint8_t kCellBorderWidth = 15;
constexpr int kEndless = 1'000'000;  // the far edges of a zone that is to shrink to its text

KernelBorders Borders(uint8_t width) {
  const KernelBorder border = {width > 0 ? KernelLineStyle::Single : KernelLineStyle::None, width};
  return {border, border, border, border};
}

// Cuts a range in proportion to the shares and returns one edge more than there are shares. Each
// edge comes from the running sum, so rounding errors don't add up and the last edge is exactly
// the high end: 0 to 100 in three equal shares gives 0, 33, 66, 100. Shares that are given must
// not add up to zero, since the total is the divisor.
std::vector<int> Edges(int low, int high, const std::vector<int>& shares) {
  const int total = std::reduce(shares.begin(), shares.end());
  std::vector<int> edges = {low};
  for (int sum = 0; const int share : shares) edges.push_back(low + (high - low) * (sum += share) / total);
  return edges;
}

// Converts from twips to pixels.
class Scale {
 public:
  explicit Scale(int dpi) : m_dpi(dpi) {}

  // Half the divisor is added to round to the nearest pixel: 100 twips at 300 dpi are 20.83 and
  // give 21. The product is an int, which limits how far coordinates and resolution can grow
  // together.
  int Pixels(int twips) const { return (twips * m_dpi + PageBuilder::kTwipsPerInch / 2) / PageBuilder::kTwipsPerInch; }

  void Apply(int& value) const { value = Pixels(value); }
  void Apply(tagPOINT& point) const { ApplyTo(point.x, point.y); }
  void Apply(tagRECT& rect) const { ApplyTo(rect.left, rect.top, rect.right, rect.bottom); }
  void Apply(KernelBorder& border) const {
    // A border that exists keeps at least one pixel. At 100 dpi a width of 5 twips would otherwise
    // round to 0 and vanish; a width of 0 stays 0.
    if (border.width > 0) border.width = static_cast<uint8_t>(std::max(1, Pixels(border.width)));
  }
  void Apply(KernelBorders& borders) const { ApplyTo(borders.left, borders.top, borders.right, borders.bottom); }
  void Apply(CRuleLine& rule) const { ApplyTo(rule.start, rule.end, rule.width); }
  void Apply(CPageFrame& frame) const { ApplyTo(frame.rect, frame.borders); }
  void Apply(ocr::Word& word) const { Apply(word.box); }
  // Needs a baseline on the line, because value() throws when there is none.
  void Apply(ocr::Line& line) const { ApplyTo(line.words, line.baseline.value().through); }
  void Apply(ocr::Cell& cell) const { ApplyTo(cell.lines, cell.info.borders); }
  void Apply(ocr::Zone& zone) const {
    ApplyTo(zone.properties.rect, zone.properties.rects, zone.lines);
    if (zone.table) ApplyTo(zone.table->rowEdges, zone.table->columnEdges, zone.table->cells);
  }
  template <typename Item>
  void Apply(std::vector<Item>& items) const {
    for (Item& item : items) Apply(item);
  }

  // Picks the overload for each thing in turn, which is how a zone reaches the boxes of its words.
  // A value may be reached by one path only, as a second visit would scale it again.
  template <typename... Things>
  void ApplyTo(Things&... things) const {
    (Apply(things), ...);
  }

 private:
  int m_dpi;
};

void AppendWords(const std::vector<ocr::Line>& lines, std::vector<std::string>& words) {
  for (const ocr::Line& line : lines) {
    for (const ocr::Word& word : line.words) words.push_back(Utf8Str(word.text));
  }
}

}  // namespace

PageBuilder& PageBuilder::Seed(uint32_t seed) {
  m_seed = seed;
  return *this;
}

ZoneBuilder PageBuilder::Zone(const tagRECT& box, ZONETYPE type) {
  ocr::Zone& zone = m_zones.emplace_back();
  zone.properties.rect = box;
  zone.properties.type = type;
  return {zone, m_seed};
}

ZoneBuilder PageBuilder::Text(const tagRECT& box, std::string_view text, const TextStyle& style) {
  return Zone(box).Fill(text, style);
}

ZoneBuilder PageBuilder::Label(tagPOINT topLeft, std::string_view text, const TextStyle& style) {
  // The far edges are out of reach until Tight pulls the zone in. Alignment is forced to the left
  // because centred or right-aligned text would be placed by the distant right edge.
  return Zone({topLeft.x, topLeft.y, kEndless, kEndless}).Paragraph(text, style.Aligned(TextAlign::Left)).Tight();
}

ZoneBuilder PageBuilder::Typewriter(tagPOINT topLeft, std::string_view text, const TextStyle& style) {
  // Drops one leading line break, so a raw string may start on the line after its opening quote.
  // Further breaks stay.
  return Label(topLeft, text.starts_with('\n') ? text.substr(1) : text, style);
}

void PageBuilder::Columns(const tagRECT& box, const std::vector<std::string>& texts, const TextStyle& style,
                          int gutter) {
  // The range is widened by one gutter, and each column then gives one up at its right. A box from
  // 0 to 1000 with two texts and a gutter of 100 has edges 0, 550 and 1100, so the columns are 0
  // to 450 and 550 to 1000.
  const std::vector<int> edges = Edges(box.left, box.right + gutter, std::vector(texts.size(), 1));
  for (size_t i = 0; i < texts.size(); ++i)
    Text({edges[i], box.top, edges[i + 1] - gutter, box.bottom}, texts[i], style);
}

ocr::Zone& PageBuilder::Table(const tagRECT& box, const std::vector<std::vector<std::string>>& rows,
                              const TableLook& look) {
  const int rowCount = static_cast<int>(rows.size());
  // The first row sets the number of columns. An empty table or a later row that is shorter throws
  // from at().
  const int columnCount = static_cast<int>(rows.at(0).size());
  ocr::Table table{
      Edges(box.top, box.bottom, std::vector(rowCount, 1)),
      Edges(box.left, box.right, look.columnWidths.empty() ? std::vector(columnCount, 1) : look.columnWidths)};
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) {
      const std::string& text = rows[row].at(column);
      // A slot taken by a merged cell makes no cell of its own; the owner finds it by looking
      // right along its row and down its first column. Thus "a", "<" above "^", "^" is one cell of
      // two by two.
      if (text == "<" || text == "^") continue;
      ocr::Cell cell{row, column};
      while (column + cell.columnSpan < columnCount && rows[row][column + cell.columnSpan] == "<") ++cell.columnSpan;
      while (row + cell.rowSpan < rowCount && rows[row + cell.rowSpan].at(column) == "^") ++cell.rowSpan;
      cell.info.borders = Borders(look.ruled ? kCellBorderWidth : 0);

      // A temporary zone serves to typeset the text, and only its lines move on into the cell. The
      // padding is 80 at the sides and 40 at the top, with none at the bottom.
      ocr::Zone content;
      content.properties.rect = {table.columnEdges.at(column) + kCellPadding, table.rowEdges[row] + kCellPadding / 2,
                                 table.columnEdges.at(column + cell.columnSpan) - kCellPadding,
                                 table.rowEdges[row + cell.rowSpan]};
      ZoneBuilder(content, m_seed).Paragraph(text, look.text);
      cell.lines = std::move(content.lines);
      table.cells.push_back(std::move(cell));
    }
  }
  Zone(box, ZONETYPE::Table);
  // Zone has just appended the table's zone, so it is the last one.
  m_zones.back().table = std::move(table);
  return m_zones.back();
}

CZone& PageBuilder::Picture(const tagRECT& box) { return Zone(box, ZONETYPE::Picture).Properties(); }

CRuleLine& PageBuilder::Rule(tagPOINT from, tagPOINT to, int thickness) {
  return m_rules.emplace_back(CRuleLine{from, to, thickness});
}

CPageFrame& PageBuilder::Frame(const tagRECT& box, uint8_t borderWidth, uint32_t backgroundColor) {
  // A frame without a border is flagged as shading; with a border the flag stays off.
  const uint16_t flags = borderWidth == 0 ? CPageFrame::kShading : 0;
  return m_frames.emplace_back(CPageFrame{box, flags, backgroundColor, Borders(borderWidth)});
}

// Follows the order in which zones were added, and within a table the cells row by row. Repeated
// words are kept.
std::vector<std::string> PageBuilder::Words() const {
  std::vector<std::string> words;
  for (const ocr::Zone& zone : m_zones) {
    AppendWords(zone.lines, words);
    if (!zone.table) continue;
    for (const ocr::Cell& cell : zone.table->cells) AppendWords(cell.lines, words);
  }
  return words;
}

CPage PageBuilder::Build(int dpi) const {
  ocr::PageContent content{{m_zones.begin(), m_zones.end()},
                           {m_rules.begin(), m_rules.end()},
                           {m_frames.begin(), m_frames.end()},
                           /*exactSizes=*/true,
                           /*exactZones=*/true};
  const Scale scale(dpi);
  // Only the copy is scaled; the members stay in twips for the next call.
  scale.ApplyTo(content.zones, content.rules, content.frames);
  CPage page;
  page.SetPageImage(CImage({scale.Pixels(m_size.cx), scale.Pixels(m_size.cy), dpi, dpi}));
  ocr::BuildPage(std::move(content), page);
  return page;
}

CPage PageBuilder::Scan(int dpi) const {
  CPage page = Build(dpi);
  // The renderer reads the finished page, so the image can be replaced only after Build.
  page.SetPageImage(RenderPage(page));
  return page;
}
