// Describes a page and typesets it, with real font metrics, into a recognised page. Everything is in twips.
//
//   PageBuilder page;
//   page.Text({1440, 1440, 10800, 2000}, "Title", kTitle);  // starts with these words, and filler fills the box
//   page.Zone({1440, 2400, 5800, 9000})                     // exactly this text
//       .Paragraph("A heading", kHeading)
//       .Paragraph("Some <b>bold</b> text<sup>1</sup> that wraps by itself.", kBody.FirstIndent(360))
//       .Tight();
//   page.Table({6200, 2400, 10800, 4000}, {{"Name", "Price"}, {"Tea", "2.50"}});
//   CPage recognised = page.Build();
//
// Text is UTF-8. "\n" breaks a line, "\t" goes to the next tab stop, and <b>, <i>, <u>, <sup> and <sub> mark styles.
// Text that does not fit its box throws std::length_error.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "zontak/PageContent.h"

enum class TextAlign { Left, Centre, Right, Justified };

// Each method gives a changed copy: kBody.Bold().Size(14).
struct TextStyle {
  std::string_view font = "Times New Roman";
  float size = 11;  // points
  uint16_t fontFlags = 0;
  TextAlign align = TextAlign::Left;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;  // from the left indent; when it is negative the left indent is also a tab stop
  int lineSpacing = 0;  // from baseline to baseline; 0 is 1.2 times the size
  int spaceAfter = 0;
  int tabWidth = 720;
  uint32_t color = kNoKernelColor;
  int16_t language = kernel_language::kNone;  // Arabic and Hebrew are set from the right
  std::string_view link;

  template <typename Field, typename Value>
  constexpr TextStyle With(Field TextStyle::*field, Value value) const {
    TextStyle copy = *this;
    copy.*field = static_cast<Field>(value);
    return copy;
  }

  constexpr TextStyle Font(std::string_view name) const { return With(&TextStyle::font, name); }
  constexpr TextStyle Size(float points) const { return With(&TextStyle::size, points); }
  constexpr TextStyle Flags(uint16_t flags) const { return With(&TextStyle::fontFlags, fontFlags | flags); }
  constexpr TextStyle Bold() const { return Flags(LETTER::kBold); }
  constexpr TextStyle Italic() const { return Flags(LETTER::kItalic); }
  constexpr TextStyle Aligned(TextAlign how) const { return With(&TextStyle::align, how); }
  constexpr TextStyle Centred() const { return Aligned(TextAlign::Centre); }
  constexpr TextStyle Justified() const { return Aligned(TextAlign::Justified); }
  constexpr TextStyle LeftIndent(int twips) const { return With(&TextStyle::leftIndent, twips); }
  constexpr TextStyle RightIndent(int twips) const { return With(&TextStyle::rightIndent, twips); }
  constexpr TextStyle FirstIndent(int twips) const { return With(&TextStyle::firstIndent, twips); }
  constexpr TextStyle Hanging(int twips) const { return LeftIndent(leftIndent + twips).FirstIndent(-twips); }
  constexpr TextStyle LineSpacing(int twips) const { return With(&TextStyle::lineSpacing, twips); }
  constexpr TextStyle SpaceAfter(int twips) const { return With(&TextStyle::spaceAfter, twips); }
  constexpr TextStyle TabWidth(int twips) const { return With(&TextStyle::tabWidth, twips); }
  constexpr TextStyle Color(uint32_t bgr) const { return With(&TextStyle::color, bgr); }
  constexpr TextStyle Language(int code) const { return With(&TextStyle::language, code); }
  constexpr TextStyle Link(std::string_view kindAndTarget) const { return With(&TextStyle::link, kindAndTarget); }

  constexpr int Em() const { return static_cast<int>(size * 20); }
  constexpr int LinePitch() const { return lineSpacing != 0 ? lineSpacing : Em() * 6 / 5; }
};

inline constexpr TextStyle kBody;
inline constexpr TextStyle kSmallPrint = kBody.Size(8);
inline constexpr TextStyle kHeading = kBody.Font("Arial").Size(14).Bold().SpaceAfter(120);
inline constexpr TextStyle kTitle = kBody.Font("Arial").Size(24).Bold();
inline constexpr TextStyle kTypewriter = kBody.Font("Courier New").Size(10);  // a character cell is 120 by 240

// A text zone that is written from the top down.
class ZoneBuilder {
 public:
  ZoneBuilder(ocr::Zone& zone, uint32_t seed);

  ZoneBuilder& Paragraph(std::string_view text, const TextStyle& style = kBody);
  // A paragraph of exactly `lineCount` lines: the text, then filler that ends with a full stop well before the margin.
  ZoneBuilder& Filler(std::string_view text, int lineCount, const TextStyle& style = kBody);
  // The text, then full lines of filler down to the bottom of the zone.
  ZoneBuilder& Fill(std::string_view text, const TextStyle& style = kBody);
  ZoneBuilder& Skip(int twips);
  // Shrinks the zone to its text, as a recogniser would draw it.
  ZoneBuilder& Tight();

  CZone& Properties() { return m_zone.properties; }
  const tagRECT& Box() const { return m_zone.properties.rect; }

 private:
  enum class Filling { None, ShortLastLine, FullLastLine };

  void Write(std::string_view text, const TextStyle& style, Filling filling, int lineCount);

  ocr::Zone& m_zone;
  tagRECT m_box;  // turned so that the lines are horizontal
  int m_top;      // of the next line
  uint32_t m_seed;
};

struct TableLook {
  TextStyle text = kBody;
  bool ruled = true;
  std::vector<int> columnWidths;  // relative; equal when empty
};

class PageBuilder {
 public:
  static constexpr tagSIZE kLetter = {12240, 15840};
  static constexpr tagSIZE kA4 = {11906, 16838};
  static constexpr int kTwipsPerInch = 1440;

  explicit PageBuilder(tagSIZE size = kLetter) : m_size(size) {}

  // The filler depends only on this number and on the zone's box. Give each page of a document its own, or their
  // first lines will be taken for a running header.
  PageBuilder& Seed(uint32_t seed);

  // An empty zone to write into; the type says which way its text runs.
  ZoneBuilder Zone(const tagRECT& box, ZONETYPE type = ZONETYPE::Text);
  // A zone that starts with the text and is full of filler.
  ZoneBuilder Text(const tagRECT& box, std::string_view text, const TextStyle& style = kBody);
  // A zone of just this text, which is not wrapped: a label, a page number.
  ZoneBuilder Label(tagPOINT topLeft, std::string_view text, const TextStyle& style = kBody);
  // A zone of text laid out as it is typed, with its indents, runs of blanks and empty lines. A line break at the very
  // start is dropped, for the sake of raw strings.
  ZoneBuilder Typewriter(tagPOINT topLeft, std::string_view text, const TextStyle& style = kTypewriter);
  // Full columns of equal width, one for each text.
  void Columns(const tagRECT& box, const std::vector<std::string>& texts, const TextStyle& style = kBody,
               int gutter = 400);

  // Rows of equal height. A cell "<" is part of the one to its left, a cell "^" of the one above.
  ocr::Zone& Table(const tagRECT& box, const std::vector<std::vector<std::string>>& rows, const TableLook& look = {});
  CZone& Picture(const tagRECT& box);
  CRuleLine& Rule(tagPOINT from, tagPOINT to, int thickness = 15);
  // Without a border (0), it is a shading.
  CPageFrame& Frame(const tagRECT& box, uint8_t borderWidth = 15, uint32_t backgroundColor = kNoKernelColor);

  // Every word typeset so far, filler included and markup left out, in the order written.
  std::vector<std::string> Words() const;

  // The page without pixels. At the default resolution a pixel is a twip, so positions come through exactly.
  CPage Build(int dpi = kTwipsPerInch) const;
  // The same with its letters, rule lines and pictures drawn into a grey image.
  CPage Scan(int dpi = CImage::kDefaultDpi) const;

 private:
  tagSIZE m_size;
  uint32_t m_seed = 0;
  std::deque<ocr::Zone> m_zones;
  std::deque<CRuleLine> m_rules;
  std::deque<CPageFrame> m_frames;
};
