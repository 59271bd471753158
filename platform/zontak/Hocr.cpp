/*
 * Turns hOCR markup into pages of zones, lines and words. ParseHocr brings the text to UTF-8, and
 * ParseWhole replaces named entities, parses the result as XML and walks it for ocr_page elements.
 * A PageReader then sorts the content of one page into zones, table cells and rules, while
 * ReadLine and the functions it calls gather the words. Font, size, confidence, language and
 * direction travel down in a Context that is copied at each element, so siblings do not affect
 * each other. A Fault carries a byte offset, which ParseWhole turns into a line and column for the
 * HocrError it throws.
 */
#include "zontak/Hocr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "zontak/Characters.h"
#include "zontak/HocrDocument.h"
#include "zontak/HocrEncoding.h"

namespace {

using hocr::Element;
using hocr::kMaxDepth;
constexpr double kMaxPointSize = 1000;
constexpr double kMaxBaselineSlope = 1;  // a steeper baseline belongs to a line that is not horizontal

const std::initializer_list<std::string_view> kLineClasses = {"ocr_line",   "ocrx_line",   "ocr_header",
                                                              "ocr_footer", "ocr_caption", "ocr_textfloat"};

// What an element passes on to those inside it, and the boxes of a word, read from its title at once.
enum TitleProperty { kFont, kSize, kConfidence, kAngle, kBox, kLetterBoxes };
// The order must be that of TitleProperty, whose values index both this list and the Title filled
// from it.
constexpr std::array<std::string_view, 6> kTitleProperties = {"x_font",    "x_fsize", "x_wconf",
                                                              "textangle", "bbox",    "x_bboxes"};
using Title = std::array<std::optional<std::string_view>, kTitleProperties.size()>;  // by TitleProperty

// What the words inside an element take from it, as a word has them.
struct Style {
  std::string fontName;
  float pointSize = 0;
  uint16_t fontFlags = 0;
  int confidence = 100;
  int16_t language = kernel_language::kNone;
};

// What an element inherits from those around it.
struct Context {
  Style style;
  ZONETYPE direction = ZONETYPE::Text;
  bool rightToLeft = false;
  int depth = 0;
};

uint16_t FlagsOfMarkup(const Element& element) {
  constexpr std::pair<std::string_view, uint16_t> kMarkup[] = {
      {"b", LETTER::kBold},      {"strong", LETTER::kBold},   {"i", LETTER::kItalic},       {"em", LETTER::kItalic},
      {"u", LETTER::kUnderline}, {"sub", LETTER::kSubscript}, {"sup", LETTER::kSuperscript}};
  const std::string_view tag = element.Tag();
  for (const auto& [name, flags] : kMarkup) {
    if (EqualsIgnoreCase(name, tag)) return flags;
  }
  return 0;
}

// The angle is in degrees, anticlockwise. Text that is upside down still lies in horizontal lines.
ZONETYPE DirectionOfAngle(double angle) {
  // Adding 4 keeps angles down to -360 from giving a negative remainder. So 90 gives 1 and -90
  // gives (-1 + 4) % 4 = 3, the same as 270, while 180 gives 2 and counts as plain Text.
  const long quarterTurns = (std::lround(angle / 90) + 4) % 4;
  return quarterTurns == 1 ? ZONETYPE::LeftText : quarterTurns == 3 ? ZONETYPE::RightText : ZONETYPE::Text;
}

Title ReadTitle(const Element& element) {
  Title title;
  element.Properties(kTitleProperties, title);
  return title;
}

// Starts from a copy of the outer context and overwrites just what the element states itself.
// Properties that are absent keep the inherited value.
Context Entered(const Context& outer, const Element& element, const Title& title) {
  Context context = outer;
  // Counted before anything else is read, which bounds the recursion of the functions that descend
  // through the elements.
  if (++context.depth > kMaxDepth) element.Fail("elements are nested too deeply");
  Style& style = context.style;
  // Flags add up on the way down: an <i> inside a <b> gives both, and no element takes one away
  // again.
  style.fontFlags |= FlagsOfMarkup(element);
  if (title[kFont]) {
    style.fontName = *title[kFont];
    std::ranges::replace(style.fontName, '_', ' ');
  }
  if (const auto size = element.NumberIn(title[kSize], "x_fsize", 0, kMaxPointSize)) {
    style.pointSize = static_cast<float>(*size);
  }
  if (const auto confidence = element.NumberIn(title[kConfidence], "x_wconf", -1, 100)) {
    style.confidence = static_cast<int>(*confidence);
  }
  if (const auto angle = element.NumberIn(title[kAngle], "textangle", -360, 360)) {
    // The new angle replaces the inherited direction and is not added to it.
    context.direction = DirectionOfAngle(*angle);
  }
  // When both attributes are present, "lang" wins because it is read last.
  for (const char* attribute : {"xml:lang", "lang"}) {
    // The <html> element names the language of the file, which is not that of the text.
    if (element.Attribute(attribute).empty() || element.IsTag({"html"})) continue;
    style.language = LanguageFromTag(element.Attribute(attribute));
  }
  // A value other than "rtl" switches an inherited right-to-left off. Without the attribute it
  // stays as it was.
  if (!element.Attribute("dir").empty()) context.rightToLeft = EqualsIgnoreCase(element.Attribute("dir"), "rtl");
  return context;
}

Context Entered(const Context& outer, const Element& element) { return Entered(outer, element, ReadTitle(element)); }

// Only the innermost element of a line class counts. An ocr_caption that holds ocr_line elements
// is treated as a group, and its lines are read one by one.
bool IsLine(const Element& element) {
  return element.HasClass(kLineClasses) && !element.HasDescendantOfClass(kLineClasses);
}

// True for empty text as well, which ReadWord relies on to drop elements without text.
bool IsBlank(std::u16string_view text) { return std::ranges::all_of(text, ChrUIsSpace); }

std::optional<tagRECT> LetterBox(const Element& element) {
  const std::vector<tagRECT> boxes = element.Boxes("x_bboxes");
  return boxes.empty() ? element.Box() : boxes.front();
}

// Letters with boxes are written one to a row, and those without beside them are rejected choices.
void CollectText(const Element& parent, const Context& context, bool hasBoxedLetters, ocr::Word& word) {
  for (const Element& child : parent.Children()) {
    if (child.IsText()) {
      // Read as U+FFFD, the letter would be lost while the page reads as whole.
      if (!IsUtf8(child.Text())) child.Fail(std::string(hocr::kLetterOutsideEncoding));
      const std::u16string text = Utf8toUtf16(child.Text());
      // Blanks between boxed letters come from the layout of the markup. Kept, they would become
      // part of the word and push letters and boxes out of step.
      if (hasBoxedLetters && IsBlank(text)) continue;
      const size_t start = word.text.size();
      word.text += text;
      // Letters in the word's own style need no flags of their own.
      const uint16_t flags = context.style.fontFlags;
      if (flags != word.fontFlags || !word.letterFlags.empty()) {
        // The flags stay empty while the letters match the word. The first run that differs fills
        // in the letters before it: after a plain "ab", a bold "c" starts at 2, giving {0, 0} and
        // then {0, 0, kBold}. From there on each run adds its flags, even in the word's own style,
        // so that the list stays as long as the text.
        word.letterFlags.resize(start, word.fontFlags);
        word.letterFlags.resize(word.text.size(), flags);
      }
      continue;
    }
    const bool isLetter = child.HasClass({"ocrx_cinfo"});
    const std::optional<tagRECT> box = isLetter ? LetterBox(child) : std::nullopt;
    // An unboxed ocrx_cinfo around others is skipped with all it holds. Without others inside, its
    // text is read like that of any element.
    if (isLetter && !box && child.HasDescendantOfClass({"ocrx_cinfo"})) continue;
    CollectText(child, Entered(context, child), hasBoxedLetters, word);
    // Runs after the text of the child was added. A box around "fi" is thus entered twice, once
    // for each code unit, and letterBoxes keeps the index of the text.
    if (box) word.letterBoxes.resize(word.text.size(), *box);
  }
}

// None for an element without text.
std::optional<ocr::Word> ReadWord(const Element& element, const Title& title, const Context& context,
                                  const tagRECT& page) {
  // Names the fields of Style in their declared order. A field added there must be added here too.
  const auto& [fontName, pointSize, fontFlags, confidence, language] = context.style;
  ocr::Word word{.fontName = fontName,
                 .pointSize = pointSize,
                 .fontFlags = fontFlags,
                 .language = language,
                 .confidence = confidence};
  CollectText(element, context, element.HasDescendantOfClass({"ocrx_cinfo"}), word);
  // Tested before the box is read, so BoxOn is asked only about words that are kept.
  if (IsBlank(word.text)) return std::nullopt;
  word.box = element.BoxOn(title[kBox], page);
  // The list in the word's own title serves only when no letter brought a box of its own.
  if (word.letterBoxes.empty()) word.letterBoxes = element.Boxes(title[kLetterBoxes], "x_bboxes");
  return word;
}

// Leaving it out would lose words, and there is no telling where it stands.
void RejectLooseText(const Element& text) {
  // The blanks between elements are ASCII nearly always, and need no decoding.
  const auto isAsciiBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  if (std::ranges::all_of(text.Text(), isAsciiBlank)) return;
  if (!IsBlank(Utf8toUtf16(text.Text()))) text.Fail("text outside any word or line");
}

// Descends through whatever stands between line and word, so that a <b> around an ocrx_word still
// passes on its style. Text beside the words that is not blank is an error here.
void CollectWords(const Element& parent, const Context& context, const tagRECT& page, std::vector<ocr::Word>& words) {
  for (const Element& child : parent.Children()) {
    if (child.IsText()) {
      RejectLooseText(child);
    } else if (!child.HasClass({"ocrx_word"})) {
      CollectWords(child, Entered(context, child), page, words);
    } else if (const Title title = ReadTitle(child);
               std::optional<ocr::Word> word = ReadWord(child, title, Entered(context, child, title), page)) {
      words.push_back(std::move(*word));
    }
  }
}

// What a line tells of its baseline and its height, read from its title at once.
enum LineProperty { kBaseline, kLineBox, kLineHeight };
// The order must be that of LineProperty.
constexpr std::array<std::string_view, 3> kLineProperties = {"baseline", "bbox", "x_size"};
using LineTitle = std::array<std::optional<std::string_view>, kLineProperties.size()>;  // by LineProperty

// The baseline is given as a slope and an offset from the bottom left corner of the line.
std::optional<ocr::Baseline> ReadBaseline(const Element& line, const LineTitle& title) {
  const std::vector<double> numbers = line.Numbers(title[kBaseline], "baseline", -1e9, 1e9);
  const std::optional<tagRECT> box = line.Box(title[kLineBox]);
  if (numbers.size() != 2 || !box) return std::nullopt;
  // An implausible baseline is dropped and the line is kept. For a box 40 high, the offset may be
  // up to 80 either way.
  if (std::abs(numbers[0]) > kMaxBaselineSlope || std::abs(numbers[1]) > 2 * Height(*box)) return std::nullopt;
  // In a box with its bottom at 200, "0.01 -5" gives a point at the left edge at height 195 and
  // the slope 0.01. A negative offset lies above the bottom, since y grows downwards.
  return ocr::Baseline{{box->left, box->bottom + static_cast<int>(std::lround(numbers[1]))}, numbers[0]};
}

// A line holds its words as its children, nearly always.
size_t CountChildElements(const Element& parent) {
  size_t count = 0;
  for (const Element& child : parent.Children()) count += child.IsText() ? 0 : 1;
  return count;
}

// A line without ocrx_word elements becomes a single word that holds its whole text. The result
// may have no words at all, which AddLine checks for.
ocr::Line ReadLine(const Element& element, const Context& context, const tagRECT& page) {
  ocr::Line line;
  if (element.HasDescendantOfClass({"ocrx_word"})) {
    // Only an estimate: words nested deeper are still added, at the cost of growing the vector.
    line.words.reserve(CountChildElements(element));
    CollectWords(element, context, page, line.words);
  } else if (std::optional<ocr::Word> whole = ReadWord(element, ReadTitle(element), context, page)) {
    line.words.push_back(std::move(*whole));
  }
  LineTitle title;
  element.Properties(kLineProperties, title);
  // The slope and offset are read for horizontal text alone; a line that runs up or down the page
  // gets no baseline.
  if (context.direction == ZONETYPE::Text) line.baseline = ReadBaseline(element, title);
  line.height = element.NumberIn(title[kLineHeight], "x_size", 0, CImage::kMaxSide).value_or(0);
  return line;
}

// Ideographs that run down the page stand upright.
ZONETYPE TypeOfLine(const ocr::Line& line, ZONETYPE direction) {
  // The first letter stands for the whole line. The line must have words, and their texts are not
  // empty because ReadWord drops blank ones.
  const bool isUpright = !ChrUIsRotatable(line.words.front().text.front());
  return direction == ZONETYPE::RightText && isUpright ? ZONETYPE::VerticalText : direction;
}

// Whether a line outside any area lies under the one before it, so that they can share a zone.
bool LiesUnder(const ocr::Line& line, const ocr::Line& above) {
  // Takes the sides from the first and last word in either order, which also suits right-to-left
  // lines. Top and bottom are those of the first word.
  const auto extent = [](const ocr::Line& l) {
    const tagRECT &first = l.words.front().box, &last = l.words.back().box;
    return tagRECT{std::min(first.left, last.left), first.top, std::max(first.right, last.right), first.bottom};
  };
  const tagRECT lower = extent(line), upper = extent(above);
  // For a line from 100 to 140, the next must start below 100 and above 140 + 3 * 40 = 260. The
  // overlap asked for after this keeps columns that stand side by side apart.
  const bool isClose = lower.top > upper.top && lower.top - upper.bottom < 3 * Height(upper);
  return isClose && lower.left < upper.right && upper.left < lower.right;
}

// Holds the state of one page while its elements are walked in document order. m_isZoneOpen and
// m_isInArea decide whether a line joins the last zone, and m_cell, while set, diverts lines into
// a table cell.
class PageReader {
 public:
  explicit PageReader(const tagRECT& page) : m_page(page) {}

  ocr::PageContent Read(const Element& page, const Context& context) {
    VisitChildren(page, context);
    if (m_content.zones.size() > ocr::kMaxZonesOrCells) page.Fail("the page has too many zones");
    // Moves the content out, so a reader serves for one page.
    return std::move(m_content);
  }

 private:
  void VisitChildren(const Element& parent, const Context& context) {
    for (const Element& child : parent.Children()) {
      if (child.IsText()) {
        RejectLooseText(child);
      } else {
        Visit(child, Entered(context, child));
      }
    }
  }

  void Visit(const Element& element, const Context& context) {
    if (IsLine(element) || element.HasClass({"ocrx_word"})) {
      // An ocrx_word met here has no line around it and becomes a line of its own.
      AddLine(ReadLine(element, context, m_page), context);
    } else if (element.HasClass({"ocr_separator"})) {
      m_content.rules.push_back(ocr::RuleInBox(element.BoxOn(m_page)));
    } else if (m_cell != nullptr) {
      // Tested before pictures, tables and areas, so that no zone is made while a cell is being
      // read. A table inside a cell is flattened into lines of that cell and cannot reset m_cell.
      VisitChildren(element, context);  // a cell holds only lines, however they are grouped
    } else if (element.HasClass({"ocr_photo", "ocr_image", "ocr_linedrawing"})) {
      NewZone(ZONETYPE::Picture).properties.rect = element.BoxOn(m_page);
      // NewZone left no zone open, so text found inside the picture starts zones of its own.
      VisitChildren(element, context);
    } else if (element.HasClass({"ocr_table"}) && element.IsTag({"table"})) {
      VisitTable(element, context);
    } else if (element.HasClass({"ocr_carea", "ocrx_block", "ocr_table"})) {
      // An ocr_table that is not a <table> has no rows and cells to read, and its lines are taken
      // as those of an area.
      VisitArea(element, context);
    } else {
      VisitChildren(element, context);
    }
  }

  ocr::Zone& NewZone(ZONETYPE type) {
    m_isZoneOpen = false;
    ocr::Zone& zone = m_content.zones.emplace_back();
    zone.properties.type = type;
    return zone;
  }

  // An area that falls into several zones cannot lend them its box.
  void VisitArea(const Element& area, const Context& context) {
    const size_t first = m_content.zones.size();
    const bool wasInArea = std::exchange(m_isInArea, true);
    // Closed here and again at the end, so that lines before and after the area do not share a
    // zone with those inside it.
    m_isZoneOpen = false;
    VisitChildren(area, context);
    const std::optional<tagRECT> box = area.Box();
    // The zone must still be open, which rules out a lone picture and a zone that an inner area
    // has closed. Those keep the box they have.
    if (box && m_isZoneOpen && m_content.zones.size() == first + 1) m_content.zones.back().properties.rect = *box;
    m_isInArea = wasInArea;
    m_isZoneOpen = false;
  }

  void VisitTable(const Element& element, const Context& context) {
    std::vector<hocr::TableCell> cells;
    ocr::Table table = hocr::ReadTableGrid(element, m_page, context.rightToLeft, cells);
    for (const auto& [cell, index] : cells) {
      // Points into the local table, so its cells must not be added to or moved until m_cell is
      // cleared after the loop.
      m_cell = &table.cells[index];
      const Context inCell = Entered(context, cell);
      if (cell.HasDescendantOfClass(kLineClasses)) {
        VisitChildren(cell, inCell);
      } else {
        // A cell without line elements is read as one line.
        AddLine(ReadLine(cell, inCell, m_page), inCell);
      }
    }
    // Must precede the captions, whose lines would otherwise go into the last cell.
    m_cell = nullptr;
    if (!cells.empty()) {
      ocr::Zone& zone = NewZone(ZONETYPE::Table);
      zone.table = std::move(table);
      zone.rightToLeft = context.rightToLeft;
    }
    // Captions are visited after the table's zone has been added, and so get zones that follow it.
    for (const Element& child : element.Children()) {
      if (child.IsTag({"caption"})) Visit(child, Entered(context, child));
    }
  }

  void AddLine(ocr::Line line, const Context& context) {
    // Comes first because TypeOfLine and LiesUnder read the first word without checking.
    if (line.words.empty()) return;
    const ZONETYPE type = TypeOfLine(line, context.direction);
    if (m_cell != nullptr) {
      // Set by each line in turn, so the last one decides the type of the cell.
      m_cell->info.type = type;
      m_cell->lines.push_back(std::move(line));
      return;
    }
    // An open zone holds at least one line, because the flag is set only where a line is then
    // added. That is why the last line can be read here.
    const bool continuesZone = m_isZoneOpen && m_content.zones.back().properties.type == type &&
                               (m_isInArea || LiesUnder(line, m_content.zones.back().lines.back()));
    ocr::Zone& zone = continuesZone ? m_content.zones.back() : NewZone(type);
    m_isZoneOpen = true;
    // Only the first line of a zone sets its direction, as later ones find the zone no longer
    // empty.
    zone.rightToLeft |= context.rightToLeft && zone.lines.empty();
    zone.lines.push_back(std::move(line));
  }

  tagRECT m_page;
  ocr::PageContent m_content;
  ocr::Cell* m_cell = nullptr;  // the one being read
  bool m_isInArea = false;
  bool m_isZoneOpen = false;  // the last zone takes further lines
};

IMG_INFO ReadImageInfo(const Element& page) {
  const std::optional<tagRECT> box = page.Box();
  if (!box) page.Fail("bbox is missing");
  // Right and bottom are used as width and height, whatever the left and top say. The limits are
  // tested before a CImage of that size is made.
  if (std::min(box->right, box->bottom) < 1 || std::max(box->right, box->bottom) > CImage::kMaxSide) {
    page.Fail(StrFormat("a page must be from 1 to %d pixels wide and high", CImage::kMaxSide));
  }
  const std::vector<double> dpi = page.Numbers("scan_res", CImage::kMinDpi, CImage::kMaxDpi);
  if (dpi.empty()) return {box->right, box->bottom, CImage::kDefaultDpi, CImage::kDefaultDpi};
  // With a single number, front and back are the same and it serves for both.
  return {box->right, box->bottom, static_cast<int>(std::lround(dpi.front())),
          static_cast<int>(std::lround(dpi.back()))};
}

// Searches elements of any kind for pages, but does not look for further pages inside one. The
// number is shared through the recursion, so pages count on in document order. Each page is handed
// over before the next is built.
void CollectPages(const Element& parent, const Context& outer, int& number, const hocr::PageTaker& take) {
  for (const Element& element : parent.Children()) {
    const Context context = Entered(outer, element);
    if (!element.HasClass({"ocr_page"})) {
      CollectPages(element, context, number, take);
      continue;
    }
    const IMG_INFO image = ReadImageInfo(element);
    CPage page;
    page.SetPageImage(CImage(image));
    page.SetSource("", number++);
    ocr::BuildPage(PageReader({0, 0, image.width, image.height}).Read(element, context), page);
    take(std::move(page));
  }
}

std::string Place(std::string_view text, ptrdiff_t offset, const std::vector<hocr::Narrowing>& narrowings) {
  // An offset below zero leaves nothing before it and gives 1:1.
  const std::string_view before = text.substr(0, std::max<ptrdiff_t>(offset, 0));
  // Without a line break, rfind gives npos, and adding 1 wraps it to 0, the start of the text. For
  // "ab\ncd" and offset 4 the line starts at 3, the column is 4 - 3 + 1 = 2, and the place is 2:2.
  const size_t lineStart = before.rfind('\n') + 1;
  size_t column = before.size() - lineStart + 1;
  for (const auto& [end, columns] : narrowings) {
    // Counts just the narrowings that end on the line of the fault and not after it.
    if (end >= lineStart && end <= before.size()) column += columns;
  }
  return StrFormat("%d:%d", std::ranges::count(before, '\n') + 1, column);
}

}  // namespace

namespace hocr {

// In one pass: replacing where each entity lies would move the rest of the text each time.
std::string WithXmlEntities(std::string_view html) {
  // Sized at once, so that a long text is not held twice while it grows.
  size_t size = html.size();
  for (const auto& [entity, reference] : kXmlEntities) {
    for (size_t at = html.find(entity); at != std::string_view::npos; at = html.find(entity, at + 1)) {
      // Where a reference is shorter than its entity the difference wraps, but unsigned addition
      // still brings the sum out right.
      size += reference.size() - entity.size();
    }
  }
  std::string xml;
  xml.reserve(size);
  size_t from = 0;
  for (size_t at = html.find('&'); at != std::string_view::npos; at = html.find('&', at + 1)) {
    for (const auto& [entity, reference] : kXmlEntities) {
      // An ampersand that starts none of the listed entities is left in place for the parser to
      // judge.
      if (!html.substr(at).starts_with(entity)) continue;
      xml.append(html.substr(from, at - from)).append(reference);
      from = at + entity.size();
      break;
    }
  }
  return xml.append(html.substr(from));
}

void Parse(std::string& xml, pugi::xml_document& document) {
  // By default pugixml drops text that is all blanks, and <b>one</b> <i>two</i> would read as
  // "onetwo"; parse_ws_pcdata keeps it. The document points into the string, which must outlive it
  // unchanged.
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(
      xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!parsed) throw Fault{parsed.offset, std::string("not well-formed XHTML: ") + parsed.description()};
}

int ReadPages(const pugi::xml_document& document, int firstNumber, const PageTaker& take) {
  int number = firstNumber;
  // Runs the number on from firstNumber, so the difference returned is the count of pages found.
  CollectPages(Element(document), {}, number, take);
  return number - firstNumber;
}

void ParseWhole(std::string_view text, const std::string& nameInErrors, Encoding encoding, int firstNumber,
                const PageTaker& take, const std::vector<Narrowing>& narrowings) {
  // Parsed where it lies, which changes it: a fault is placed in a fresh copy.
  std::string xml = WithXmlEntities(text);
  int count = 0;
  try {
    // Declared after the string it points into, and so destroyed before it.
    pugi::xml_document document;
    Parse(xml, document);
    count = ReadPages(document, firstNumber, take);
  } catch (const Fault& fault) {
    std::string message = fault.message;
    if (message == kLetterOutsideEncoding) {
      message += encoding == Encoding::Utf8 ? ", UTF-8 unless it names another" : ", " + std::string(NameOf(encoding));
    }
    throw HocrError(
        StrFormat("%s:%s: %s", nameInErrors, Place(WithXmlEntities(text), fault.offset, narrowings), message));
  }
  // A caller that passes a later first number has had pages already, so a part without any is an
  // error only when the count starts at 0.
  if (firstNumber + count == 0) throw HocrError(nameInErrors + ": there is no ocr_page");
}

}  // namespace hocr

std::vector<CPage> ParseHocr(std::string_view text, const std::string& nameInErrors) {
  const hocr::Encoding encoding = hocr::EncodingOf(text, nameInErrors);
  // UTF-8 text is used where it lies. Other text is decoded into a named string, because
  // ParseWhole takes a view that must stay valid during the call.
  const std::string decoded = encoding == hocr::Encoding::Utf8 ? "" : hocr::Decoder(encoding).Decode(text, true);
  std::vector<CPage> pages;
  hocr::ParseWhole(encoding == hocr::Encoding::Utf8 ? text : decoded, nameInErrors, encoding, 0,
                   [&](CPage&& page) { pages.push_back(std::move(page)); });
  return pages;
}
