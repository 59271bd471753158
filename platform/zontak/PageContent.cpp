/*
 * Turns words with boxes into the zones, letters, rules and frames of a page. BuildPage first
 * prepares each zone in place: its text is tidied, its language chosen, and its rectangle or table
 * grid settled. Only then does it clear the page and flatten zones and table cells into text
 * blocks, from which the letters are made. The blocks number zones by their place in the list, so
 * the zones must reach the page in that same order.
 */
#include "zontak/PageContent.h"

#include <unicode/uscript.h>

#include <functional>
#include <map>
#include <utility>

#include "zontak/Characters.h"
#include "zontak/QPRZ_Shape.h"
#include "zontak/SeparateZones.h"
#include "zontak/TextBlock.h"

namespace ocr {

namespace {

// At least one pixel each way.
tagRECT OnPage(const tagRECT& box, const tagRECT& page) {
  // The near edge is limited to the last pixel, then the far edge to at least one more, which
  // works only on a page of one pixel or more. On a page 100 wide, 120 to 130 becomes 99 to 100.
  const int left = std::clamp(box.left, 0, page.right - 1);
  const int top = std::clamp(box.top, 0, page.bottom - 1);
  return {left, top, std::clamp(box.right, left + 1, page.right), std::clamp(box.bottom, top + 1, page.bottom)};
}

bool IsBlankOrControl(char16_t code) { return code < u' ' || ChrUIsSpace(code); }

// Whether the text holds only single spaces, and none at either end.
bool IsTidy(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsBlankOrControl(text[i])) continue;
    if (text[i] != u' ' || i == 0 || i + 1 == text.size() || IsBlankOrControl(text[i + 1])) return false;
  }
  return true;
}

// Control characters and white space become single spaces, and none is left at either end.
void TidyText(Word& word) {
  // Boxes are of use only with one for each code unit; any other number is dropped, even when the
  // text needs no tidying.
  const bool hasBoxes = word.letterBoxes.size() == word.text.size();
  if (!hasBoxes) word.letterBoxes.clear();
  if (IsTidy(word.text)) return;
  const std::u16string text = std::exchange(word.text, {});
  const std::vector<uint16_t> flags = std::exchange(word.letterFlags, {});
  const std::vector<tagRECT> boxes = std::exchange(word.letterBoxes, {});
  for (size_t i = 0; i < text.size(); ++i) {
    const bool blank = IsBlankOrControl(text[i]);
    // Of a run of blanks the last survives, with its own flags and box, unless the run touches an
    // end: a space, "a", a tab, a line feed and "b" give "a b".
    if (blank && (word.text.empty() || i + 1 == text.size() || IsBlankOrControl(text[i + 1]))) continue;
    word.text += blank ? u' ' : text[i];
    word.letterFlags.push_back(i < flags.size() ? flags[i] : 0);
    if (hasBoxes) word.letterBoxes.push_back(boxes[i]);
  }
}

void TidyLines(std::vector<Line>& lines, const tagRECT& page) {
  for (Line& line : lines) {
    for (Word& word : line.words) {
      TidyText(word);
      word.box = OnPage(word.box, page);
    }
    std::erase_if(line.words, [](const Word& word) { return word.text.empty(); });
  }
  std::erase_if(lines, [](const Line& line) { return line.words.empty(); });
}

// The pointers reach into the zone and last only until cells are added to its table.
std::vector<std::vector<Line>*> LineListsOf(Zone& zone) {
  if (!zone.table) return {&zone.lines};
  std::vector<std::vector<Line>*> lists;
  for (Cell& cell : zone.table->cells) lists.push_back(&cell.lines);
  return lists;
}

int16_t LanguageOfScript(char16_t code) {
  constexpr char16_t kAsciiEnd = 0x80;  // its letters are all Latin
  if (code < kAsciiEnd) return kernel_language::kEnglish;
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(code, &status)) {
    case USCRIPT_ARABIC:
      return kernel_language::kArabic;
    case USCRIPT_HEBREW:
      return kernel_language::kHebrew;
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
      return kernel_language::kJapanese;
    case USCRIPT_HAN:
      // Han letters alone do not tell Chinese from Japanese; CommonestLanguage decides by the
      // kana.
      return kernel_language::kChineseSimplified;
    case USCRIPT_HANGUL:
      return kernel_language::kKorean;
    default:
      return kernel_language::kEnglish;
  }
}

int16_t CommonestLanguage(Zone& zone) {
  // The English entry keeps the map from being empty, so max_element has something to find and a
  // left-to-right zone without letters is English.
  std::map<int16_t, int> letterCounts = {{kernel_language::kEnglish, 0}};
  for (const std::vector<Line>* lines : LineListsOf(zone)) {
    for (const Line& line : *lines) {
      for (const Word& word : line.words) {
        if (word.language != kernel_language::kNone) {
          letterCounts[word.language] += static_cast<int>(word.text.size());
          continue;
        }
        for (const char16_t code : word.text) {
          if (ChrUIsAlpha(code)) ++letterCounts[LanguageOfScript(code)];
        }
      }
    }
  }
  if (zone.rightToLeft) {
    return letterCounts[kernel_language::kHebrew] > letterCounts[kernel_language::kArabic] ? kernel_language::kHebrew
                                                                                           : kernel_language::kArabic;
  }
  const int16_t commonest = std::ranges::max_element(letterCounts, {}, [](const auto& e) { return e.second; })->first;
  // Any kana, or a word marked Japanese, turns simplified Chinese into Japanese: 30 Han and 5 kana
  // letters give Japanese.
  const bool hasKana = letterCounts.contains(kernel_language::kJapanese);
  return commonest == kernel_language::kChineseSimplified && hasKana ? kernel_language::kJapanese : commonest;
}

bool AreEdges(const std::vector<int>& edges) {
  // Looks for two neighbours that do not rise: {0, 50, 50} fails, as does a single edge.
  return edges.size() >= 2 && std::ranges::adjacent_find(edges, std::greater_equal()) == edges.end();
}

void FillFreeSlots(Table& table) {
  const int rows = static_cast<int>(table.rowEdges.size()) - 1;
  const int columns = static_cast<int>(table.columnEdges.size()) - 1;
  // The edges are checked first, since without any the counts are -1 and the product means
  // nothing. The limit also keeps slot numbers within an int.
  if (!AreEdges(table.rowEdges) || !AreEdges(table.columnEdges) ||
      static_cast<size_t>(rows) * columns > kMaxZonesOrCells) {
    throw RECERR::InvalidParameter;
  }
  std::vector<bool> taken(static_cast<size_t>(rows) * columns);
  for (const Cell& cell : table.cells) {
    // Spans are compared with the room left rather than added to the start, which could overflow.
    if (cell.row < 0 || cell.rowSpan < 1 || cell.rowSpan > rows - cell.row || cell.column < 0 || cell.columnSpan < 1 ||
        cell.columnSpan > columns - cell.column) {
      throw RECERR::InvalidParameter;
    }
    for (int row = cell.row; row < cell.row + cell.rowSpan; ++row) {
      std::fill_n(taken.begin() + row * columns + cell.column, cell.columnSpan, true);
    }
  }
  for (int slot = 0; slot < rows * columns; ++slot) {
    if (!taken[slot]) table.cells.push_back({.row = slot / columns, .column = slot % columns});
  }
}

tagRECT CellBox(const Table& table, const Cell& cell) {
  return {table.columnEdges[cell.column], table.rowEdges[cell.row], table.columnEdges[cell.column + cell.columnSpan],
          table.rowEdges[cell.row + cell.rowSpan]};
}

std::vector<int32_t> Splitters(const std::vector<int>& edges) {
  // Only inner edges are kept, measured from the first: {100, 150, 220, 300} gives {50, 120}.
  // Needs at least two edges.
  std::vector<int32_t> splitters(edges.begin() + 1, edges.end() - 1);
  for (int32_t& splitter : splitters) splitter -= edges.front();
  return splitters;
}

// The cells of a right-to-left table are put in their reading order here, so that sorting them later moves no letter.
void MakeTableZone(CZone& zone, Table& table) {
  // Must come first: it throws for a bad grid or cell, and the code below indexes the edges
  // unchecked.
  FillFreeSlots(table);
  const int direction = kernel_language::IsRightToLeft(zone.language) ? -1 : 1;
  std::ranges::stable_sort(table.cells, {},
                           [&](const Cell& cell) { return std::pair(cell.row, direction * cell.column); });
  zone.type = ZONETYPE::Table;
  zone.rect = {table.columnEdges.front(), table.rowEdges.front(), table.columnEdges.back(), table.rowEdges.back()};
  zone.rects.clear();
  std::vector<CELL_INFO> cells;
  for (const Cell& cell : table.cells) {
    // Cell rectangles are stored relative to the zone's corner, not to the page.
    const tagRECT box = CellBox(table, cell);
    cells.emplace_back(cell.info).rect = {box.left - zone.rect.left, box.top - zone.rect.top,
                                          box.right - zone.rect.left, box.bottom - zone.rect.top};
  }
  zone.table.emplace(Splitters(table.rowEdges), Splitters(table.columnEdges), std::move(cells));
}

void GrowAroundWords(CZone& zone, const std::vector<Line>& lines, const tagRECT& page) {
  // A zone without an area of its own takes its box from its words alone; with neither, it still
  // gets at least one pixel from OnPage.
  const bool hasArea = Width(zone.rect) > 0 && Height(zone.rect) > 0;
  QPRZ_Rect bounds = hasArea || lines.empty() ? QPRZ_Rect(OnPage(zone.rect, page)) : QPRZ_Rect();
  for (const Line& line : lines) {
    for (const Word& word : line.words) bounds.Add(word.box);
  }
  zone.rect = bounds;
}

void PrepareZone(Zone& zone, const tagRECT& page) {
  // Tidying comes first because counting letters and growing the box use the cleaned words; the
  // language comes next because it sets the order of table cells.
  for (std::vector<Line>* lines : LineListsOf(zone)) TidyLines(*lines, page);
  if (zone.properties.language == kernel_language::kNone) zone.properties.language = CommonestLanguage(zone);
  if (zone.table) {
    MakeTableZone(zone.properties, *zone.table);
  } else {
    GrowAroundWords(zone.properties, zone.lines, page);
    // The formatter turns and checks a zone by its rectangles, not by its box.
    if (zone.properties.rects.empty()) zone.properties.rects = {zone.properties.rect};
  }
}

// A recogniser may find a text region and then nothing in it; a zone that the user drew is kept anyway.
bool IsEmptyTextZone(const Zone& zone) {
  const CZone& properties = zone.properties;
  const bool isText = properties.type == ZONETYPE::Text || IsVerticalZoneType(properties.type);
  return isText && zone.lines.empty() && (properties.flags & CZone::kUserMade) == 0;
}

std::vector<TextBlock> BlocksOf(std::vector<Zone>& zones, const IMG_INFO& image) {
  const auto pixelsPerPoint = [&](ZONETYPE type) {
    return (IsVerticalZoneType(type) ? image.dpiX : image.dpiY) / kPointsPerInch;
  };
  std::vector<TextBlock> blocks;
  for (uint16_t index = 0; Zone & zone : zones) {
    const CZone& own = zone.properties;
    if (zone.table) {
      for (uint16_t cellIndex = 0; Cell & cell : zone.table->cells) {
        blocks.push_back({cell.lines, cell.info.type, CellBox(*zone.table, cell), own.language, index, cellIndex++,
                          true, pixelsPerPoint(cell.info.type)});
      }
    } else {
      blocks.push_back({zone.lines, own.type, own.rect, own.language, index, 0, false, pixelsPerPoint(own.type)});
    }
    ++index;
  }
  return blocks;
}

CRuleLine Straightened(CRuleLine rule) {
  auto& [start, end, width, style, color] = rule;
  // The longer extent decides the direction, and the other coordinate is averaged: (10, 20)-(110,
  // 24) becomes horizontal at y 22.
  if (std::abs(end.x - start.x) >= std::abs(end.y - start.y)) {
    start.y = end.y = (start.y + end.y) / 2;
  } else {
    start.x = end.x = (start.x + end.x) / 2;
  }
  // One coordinate is equal by now, so this puts the left or the upper end first.
  if (start.x > end.x || start.y > end.y) std::swap(start, end);
  width = std::max(width, 1);
  return rule;
}

// Each word brings its letters and at most one space.
size_t LetterCount(std::span<const TextBlock> blocks) {
  size_t count = 0;
  for (const TextBlock& block : blocks) {
    for (const Line& line : block.lines) {
      for (const Word& word : line.words) count += word.text.size() + 1;
    }
  }
  return count;
}

}  // namespace

CRuleLine RuleInBox(const tagRECT& box) {
  // Starts from the diagonal and lets Straightened level it: the box (10, 50)-(210, 54) gives a
  // line at y 52 from x 10 to 210, width 4.
  return Straightened({{box.left, box.top}, {box.right, box.bottom}, std::min(Width(box), Height(box))});
}

void BuildPage(PageContent content, CPage& page) {
  const CImage* image = page.GetImage(IMAGEINDEX::Current);
  // OnPage needs a page of at least one pixel, and sizes in points need a real resolution.
  if (image == nullptr || std::min({image->width, image->height, image->dpiX, image->dpiY}) < 1) throw RECERR::NoImage;
  if (content.zones.size() > kMaxZonesOrCells) throw RECERR::InvalidParameter;
  const tagRECT bounds = {0, 0, image->width, image->height};
  // Preparation comes before the page is cleared, so a rejected table leaves the old recognition
  // in place.
  for (Zone& zone : content.zones) PrepareZone(zone, bounds);
  // Must come before BlocksOf, or the zone numbers in the blocks would not match the page's list.
  std::erase_if(content.zones, IsEmptyTextZone);

  page.ClearRecognition();
  const std::vector<TextBlock> blocks = BlocksOf(content.zones, *image);
  const std::string_view standInFamily = SettleFonts(blocks, content.exactSizes);
  page.Letters().Reserve(LetterCount(blocks));
  for (const TextBlock& block : blocks) AddLetters(block, standInFamily, bounds, page.Letters());
  for (Zone& zone : content.zones) page.OCRZones().push_back(std::move(zone.properties));
  for (const CRuleLine& rule : content.rules) page.Lines().push_back(Straightened(rule));
  page.Frames() = std::move(content.frames);
  if (!content.exactZones) SeparateZones(page, *image);
}

}  // namespace ocr
