/*
 * Builds a page by drawing each choice, from paper size to single words, from one seeded random
 * engine. The paper size is drawn first because boxes are placed against it; then each zone picks
 * a script, a style and a kind, and is written through the page builder. Since all choices share
 * one stream, adding, removing or reordering a draw changes what the existing seeds produce.
 */
#include "support/RandomPage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <span>
#include <stdexcept>
#include <string_view>

namespace {

constexpr int kOffPage = 3000;  // how far a zone may start beyond the edges of the paper
constexpr int kTinyZone = 300;
constexpr int kMaxTableRows = 6;
constexpr int kMaxTableColumns = 5;
constexpr int kScannedShare = 10;  // one page in so many has its image drawn

// Tags open and close within one word, so words can be joined in any order and cut at any count
// without leaving a style open.
constexpr std::string_view kLatinWords[] = {"the",    "Harbour", "<b>trade</b>",  "<i>quiet</i>",   "2.50",  "1.",
                                            "(a)",    "•",       "www.abab.com",  "co-op",          "Crème", "42",
                                            "inter-", "Smith,",  "x<sup>2</sup>", "H<sub>2</sub>O", "§",     "—"};
constexpr std::string_view kArabicWords[] = {"كتاب", "مدرسة", "بيت", "السلام", "عليكم", "١٢٣"};
constexpr std::string_view kHebrewWords[] = {"שלום", "עולם", "ספר", "בית"};
constexpr std::string_view kChineseWords[] = {"中文", "文字", "页面", "格式", "表格"};
constexpr std::string_view kJapaneseWords[] = {"日本語", "かな", "カタカナ", "文書"};
constexpr std::string_view kKoreanWords[] = {"한국어", "문서", "페이지"};
constexpr std::string_view kFonts[] = {"Times New Roman", "Arial", "Courier New"};
constexpr uint32_t kColours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0xFFFFFF, 0x00FFFF};

struct Script {
  std::span<const std::string_view> words;
  int16_t language;
};

// The first entry must stay the plain Latin one: AddZone takes it by index for two zones in three.
constexpr Script kScripts[] = {
    {kLatinWords, kernel_language::kNone},
    {kLatinWords, kernel_language::kEnglish},
    {kArabicWords, kernel_language::kArabic},
    {kHebrewWords, kernel_language::kHebrew},
    {kChineseWords, kernel_language::kChineseSimplified},
    {kJapaneseWords, kernel_language::kJapanese},
    {kKoreanWords, kernel_language::kKorean},
};

class Generator {
 public:
  Generator(uint32_t seed, int mostZones) : m_random(seed), m_mostZones(mostZones) {}

  RandomPageSpec Page(uint32_t seed) {
    m_size = OneIn(3) ? PageBuilder::kA4 : PageBuilder::kLetter;
    RandomPageSpec spec{PageBuilder(m_size)};
    spec.builder.Seed(seed);
    spec.isScanned = OneIn(kScannedShare);
    // A scanned page is drawn at 300 or 200 dpi; one without pixels may also use 1440, where a
    // pixel is a twip.
    spec.dpi =
        spec.isScanned ? std::array{300, 200}[Below(2)] : std::array{PageBuilder::kTwipsPerInch, 300, 200}[Below(3)];
    spec.zoneCount = ZoneCount();
    for (int i = 0; i < spec.zoneCount; ++i) AddZone(spec.builder);
    return spec;
  }

 private:
  // The limit must be above zero. A plain remainder is used because the standard fixes the output
  // of mt19937 but not that of its distributions, which differ between libraries.
  int Below(int limit) { return static_cast<int>(m_random() % static_cast<uint32_t>(limit)); }
  // Both ends can come up, and high must not be below low: Between(12, 48) is 12 plus one of 37
  // values.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return Below(n) == 0; }

  template <class Item, size_t N>
  const Item& Any(const Item (&items)[N]) {
    return items[Below(N)];
  }

  // Mostly few, sometimes very many.
  int ZoneCount() {
    // For 200 zones, many is 50 and some is 10: a fifth of the pages get 50 to 200 zones, three
    // tenths 10 to 50 and half 1 to 10. The floor of 1 keeps the ranges valid for small limits,
    // but mostZones itself must be at least 1.
    const int many = std::max(1, m_mostZones / 4), some = std::max(1, m_mostZones / 20);
    switch (Below(10)) {
      case 0:
      case 1:
        return Between(many, m_mostZones);
      case 2:
      case 3:
      case 4:
        return Between(some, many);
      default:
        return Between(1, some);
    }
  }

  // One box in twelve may start off the paper. The others are placed to fit: a width of 5000 on
  // Letter leaves a left edge from 0 to 7240. A box larger than the paper has no room to move and
  // starts at 0.
  tagRECT Box(int width, int height) {
    const bool isOff = OneIn(12);
    const int spanX = m_size.cx - std::min(width, m_size.cx), spanY = m_size.cy - std::min(height, m_size.cy);
    const int left = isOff ? Between(-kOffPage, m_size.cx + kOffPage) : Below(spanX + 1);
    const int top = isOff ? Between(-kOffPage, m_size.cy + kOffPage) : Below(spanY + 1);
    return {left, top, left + width, top + height};
  }

  tagRECT AnyBox() {
    // Either side may be 0, so empty boxes occur too.
    if (OneIn(6)) return Box(Between(0, kTinyZone), Between(0, kTinyZone));
    return Box(Between(600, m_size.cx * 3 / 4), Between(300, m_size.cy / 3));
  }

  TextStyle Style(const Script& script) {
    // Drawn in half points, which gives 6 to 24 points in steps of 0.5.
    TextStyle style = kBody.Font(Any(kFonts)).Size(static_cast<float>(Between(12, 48)) / 2);
    if (OneIn(5)) style = style.Bold();
    if (OneIn(5)) style = style.Italic();
    if (OneIn(4)) style = style.Color(Any(kColours));
    if (OneIn(4)) style = style.Aligned(static_cast<TextAlign>(Below(4)));
    if (OneIn(6)) style = style.Hanging(Between(100, 500));
    // From 0.8 to 2.5 times the size. The low end is tighter than the default 1.2, so lines may
    // run into each other.
    if (OneIn(8)) style = style.LineSpacing(style.Em() * Between(8, 25) / 10);
    return style.Language(script.language);
  }

  // A count of 0 gives an empty string. Separators go only between words, mostly blanks, with some
  // line breaks and tabs.
  std::string Words(const Script& script, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += OneIn(15) ? "\n" : OneIn(20) ? "\t" : " ";
      text += script.words[Below(static_cast<int>(script.words.size()))];
    }
    return text;
  }

  void AddZone(PageBuilder& page) {
    const Script& script = OneIn(3) ? Any(kScripts) : kScripts[0];
    const TextStyle style = Style(script);
    // Text that does not fit its box keeps what was set before, as a recogniser may cut a zone short.
    try {
      // Out of 16 draws, 4 are filled text, 3 paragraphs, 2 turned or vertical text, 2 tables, and
      // one each a label, picture, rule, frame and typewriter text.
      switch (Below(16)) {
        case 0:
        case 1:
        case 2:
        case 3:
          page.Text(AnyBox(), Words(script, Between(0, 4)), style);
          break;
        case 4:
        case 5:
        case 6: {
          ZoneBuilder zone = page.Zone(AnyBox());
          for (int paragraphs = Between(1, 4); paragraphs > 0; --paragraphs)
            zone.Paragraph(Words(script, Between(1, 30)), Style(script));
          if (OneIn(2)) zone.Tight();
          break;
        }
        case 7:
          page.Label({AnyBox().left, AnyBox().top}, Words(script, Between(1, 5)), style);
          break;
        case 8:
        case 9: {
          const ZONETYPE turned = std::array{ZONETYPE::LeftText, ZONETYPE::RightText, ZONETYPE::VerticalText}[Below(3)];
          page.Zone(AnyBox(), turned).Paragraph(Words(script, Between(1, 20)), style);
          break;
        }
        case 10:
        case 11:
          AddTable(page, script, style);
          break;
        case 12:
          page.Picture(AnyBox());
          break;
        case 13:
          AddRule(page);
          break;
        case 14:
          page.Frame(AnyBox(), static_cast<uint8_t>(OneIn(2) ? 0 : Between(1, 60)),
                     OneIn(2) ? kNoKernelColor : Any(kColours));
          break;
        default:
          page.Typewriter({AnyBox().left, AnyBox().top}, Words(script, Between(1, 12)), kTypewriter);
          break;
      }
    } catch (const std::length_error&) {
    }
  }

  void AddTable(PageBuilder& page, const Script& script, const TextStyle& style) {
    const int rowCount = Between(1, kMaxTableRows), columnCount = Between(1, kMaxTableColumns);
    std::vector<std::vector<std::string>> rows(rowCount, std::vector<std::string>(columnCount));
    for (int row = 0; row < rowCount; ++row) {
      for (int column = 0; column < columnCount; ++column) {
        std::string& cell = rows[row][column];
        // A "<" never follows a "^", and a "^" never stands under a "<". Each run of marks
        // therefore leads straight left or straight up to a cell with its own text.
        if (column > 0 && rows[row][column - 1] != "^" && OneIn(6)) {
          cell = "<";
        } else if (row > 0 && rows[row - 1][column] != "<" && OneIn(6)) {
          cell = "^";
        } else {
          cell = Words(script, Between(0, 3));
        }
      }
    }
    // The inner maximum keeps the upper bound from falling below the lower one if the row or
    // column limits are raised.
    const int width = Between(columnCount * 600, std::max(columnCount * 600, m_size.cx));
    const int height = Between(rowCount * 400, std::max(rowCount * 400, m_size.cy / 2));
    TableLook look{.text = style.Size(std::min(style.size, 10.f)), .ruled = !OneIn(3)};
    if (OneIn(3)) {
      // Widths are shares, not twips: 1 and 3 split the table into a quarter and three quarters.
      for (int column = 0; column < columnCount; ++column) look.columnWidths.push_back(Between(1, 5));
    }
    page.Table(Box(width, height), rows, look);
  }

  void AddRule(PageBuilder& page) {
    const tagRECT box = AnyBox();
    switch (Below(3)) {
      case 0:
        page.Rule({box.left, box.top}, {box.right, box.top}, Between(1, 60));
        break;
      case 1:
        page.Rule({box.left, box.top}, {box.left, box.bottom}, Between(1, 60));
        break;
      default:
        // Joins opposite corners of the box, so this rule is usually slanted.
        page.Rule({box.left, box.top}, {box.right, box.bottom}, Between(1, 60));
        break;
    }
  }

  std::mt19937 m_random;
  int m_mostZones;
  tagSIZE m_size = PageBuilder::kLetter;
};

}  // namespace

// The seed serves twice: for the layout choices here and for the builder's filler.
RandomPageSpec RandomPage(uint32_t seed, int mostZones) { return Generator(seed, mostZones).Page(seed); }

int CountFromEnvironment(const char* variable, int fallback) {
  // An empty variable counts as not set. Text that does not start with a number gives 0, not the
  // fallback.
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}
