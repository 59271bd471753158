// Breaks the paragraphs of a ZoneBuilder into lines and places their words.
#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <utility>

#include "dibrel/Strings.h"
#include "support/PageBuilder.h"
#include "zontak/QPRZ_Shape.h"
#include "zontak/Typesetting.h"

namespace {

constexpr double kAscent = 0.8;      // ems from the top of a line to its baseline
constexpr double kDescent = 0.2;     // ems
constexpr double kShortLine = 0.55;  // of the width

constexpr std::u16string_view kFillerWords[] = {
    u"the",    u"river",  u"and",   u"garden",  u"under",  u"morning", u"light",   u"of",     u"people", u"walk",
    u"with",   u"quiet",  u"steps", u"toward",  u"old",    u"harbour", u"where",   u"boats",  u"lie",    u"at",
    u"anchor", u"while",  u"trade", u"goes",    u"on",     u"between", u"narrow",  u"houses", u"every",  u"summer",
    u"brings", u"travel", u"from",  u"distant", u"valley", u"towns",   u"through", u"rain",   u"or",     u"wind"};

// The closing bracket is part of a tag, so that "b>" cannot match the start of a longer name.
constexpr std::pair<std::u16string_view, uint16_t> kMarkup[] = {{u"b>", LETTER::kBold},
                                                                {u"i>", LETTER::kItalic},
                                                                {u"u>", LETTER::kUnderline},
                                                                {u"sup>", LETTER::kSuperscript},
                                                                {u"sub>", LETTER::kSubscript}};

struct Token {
  std::u16string blanks;  // the spaces, tabs and line breaks before the word
  ocr::Word word;
};

struct SetWord {
  ocr::Word word;
  ocr::TypesetWord shape;
  double x;  // from the left edge of the zone
};

struct SetLine {
  std::vector<SetWord> words;
  // Where the last word ends, in twips from the left edge of the zone; in a line without words,
  // where the first one would start.
  double end = 0;
  bool isFull = false;  // it was broken for want of room
};

ocr::Word StyledWord(std::u16string_view text, const TextStyle& style) {
  return {.text = std::u16string(text),
          .fontName = std::string(style.font),
          .pointSize = style.size,
          .fontFlags = style.fontFlags,
          .color = style.color,
          .language = style.language,
          .link = std::string(style.link)};
}

// Moves text past the tag and changes flags only when it returns true. A "<" that begins no known
// tag is left for the caller, who takes it as a letter.
bool TakeMarkup(std::u16string_view& text, uint16_t& flags) {
  if (!text.starts_with(u'<')) return false;
  const bool closes = text.starts_with(u"</");
  const std::u16string_view rest = text.substr(closes ? 2 : 1);
  for (const auto& [tag, flag] : kMarkup) {
    if (!rest.starts_with(tag)) continue;
    flags = closes ? flags & ~flag : flags | flag;
    text = rest.substr(tag.size());
    return true;
  }
  return false;
}

// A tag does not end a word: "x <b>y</b>z" gives "x" and "yz", the second with bold on its first
// letter only. Blanks after the last word are dropped.
std::vector<Token> Tokenise(std::u16string_view text, const TextStyle& style) {
  std::vector<Token> tokens;
  std::u16string blanks;
  // The flags live as long as the loop, so one pair of tags can enclose several words.
  for (uint16_t flags = 0; !text.empty();) {
    if (TakeMarkup(text, flags)) continue;
    const char16_t code = text.front();
    text.remove_prefix(1);
    if (code == u' ' || code == u'\t' || code == u'\n') {
      blanks += code;
      continue;
    }
    // The first letter starts a token even without blanks before it; later ones do so only after
    // blanks.
    if (tokens.empty() || !blanks.empty()) tokens.push_back({std::exchange(blanks, {}), StyledWord(u"", style)});
    tokens.back().word.text += code;
    tokens.back().word.letterFlags.push_back(flags);
  }
  return tokens;
}

class LineBreaker {
 public:
  // Positions are twips from the left edge of the zone, and the first line starts at the sum of
  // both indents. The style is held by reference and must outlive the breaker.
  LineBreaker(const TextStyle& style, int width)
      : m_style(style),
        m_right(width - style.rightIndent),
        m_spaceWidth(ocr::Typeset(StyledWord(u" ", style), style.font).advance * style.Em()),
        m_lines{{.end = static_cast<double>(style.leftIndent + style.firstIndent)}} {}

  void Add(const Token& token) {
    double x = m_lines.back().end;
    for (const char16_t blank : token.blanks) {
      // A line break forgets the blanks before it on the same line, while tabs and spaces move on
      // from where the previous word ended.
      x = blank == u'\n' ? BreakLine(false) : blank == u'\t' ? NextTabStop(x) : x + m_spaceWidth;
    }
    ocr::TypesetWord shape = ocr::Typeset(token.word, m_style.font);
    const double width = shape.advance * m_style.Em();
    // Breaking sets x to the start of the new line, so the blanks before the word vanish with the
    // break. A line that is still empty is not broken, since that would gain nothing.
    if (x + width > m_right && !m_lines.back().words.empty()) x = BreakLine(true);
    // Reached also after a break, for a word that does not fit even on a fresh line.
    if (x + width > m_right) throw std::length_error("too wide for its box: " + Utf8Str(token.word.text));
    m_lines.back().words.push_back({token.word, std::move(shape), x});
    m_lines.back().end = x + width;
  }

  // Adds filler until there are `lineCount` lines, the last of them full or short.
  void AddFiller(int lineCount, bool endsShort, std::minstd_rand& random) {
    // The last line counts as short enough to stop once it passes 0.55 of the right edge; for a
    // full ending this stays false.
    const auto hasShortEnd = [&] { return endsShort && m_lines.back().end > kShortLine * m_right; };
    if (std::ssize(m_lines) > lineCount) throw std::length_error("the text has more lines than there is room for");
    // Without a short end the loop runs until a word opens line lineCount + 1, which proves that
    // the line before it is full.
    while (std::ssize(m_lines) < lineCount || (std::ssize(m_lines) == lineCount && !hasShortEnd())) {
      const bool isFirst = m_lines.size() == 1 && m_lines.back().words.empty();
      Add({isFirst ? u"" : u" ", StyledWord(kFillerWords[random() % std::size(kFillerWords)], m_style)});
    }
    // Cuts off the surplus line, with the one word that opened it.
    m_lines.resize(lineCount);
    if (endsShort) EndSentence();
  }

  std::vector<SetLine> AlignedLines() {
    for (SetLine& line : m_lines) {
      // The shift is written into the stored words while line.end stays as it was, so a second
      // call would apply the slack again. Call it once, after the last word has been added.
      const double slack = m_right - line.end;
      for (size_t i = 0; i < line.words.size(); ++i) line.words[i].x += slack * ShareOfSlack(line, i);
    }
    return m_lines;
  }

 private:
  // Marks the old line before appending the new one, and returns the x at which the new line
  // starts. Only the first line of a paragraph has the first-line indent.
  double BreakLine(bool isFull) {
    m_lines.back().isFull = isFull;
    return m_lines.emplace_back().end = m_style.leftIndent;
  }

  double NextTabStop(double x) const {
    // In a hanging first line a tab goes to the left indent. Elsewhere it goes to the next
    // multiple beyond x: with a width of 720, 700 goes to 720 and 720 to 1440.
    return x < m_style.leftIndent ? m_style.leftIndent : (std::floor(x / m_style.tabWidth) + 1) * m_style.tabWidth;
  }

  void EndSentence() {
    SetLine& line = m_lines.back();
    SetWord& last = line.words.back();
    last.word.text += u'.';
    // The full stop widens the word, so its shape and the end of the line are worked out again;
    // alignment would otherwise use a stale slack.
    last.shape = ocr::Typeset(last.word, m_style.font);
    line.end = last.x + last.shape.advance * m_style.Em();
    // Keeps justification from stretching the last line of the paragraph.
    line.isFull = false;
  }

  double ShareOfSlack(const SetLine& line, size_t index) const {
    if (m_style.align == TextAlign::Centre) return 0.5;
    if (m_style.align == TextAlign::Right) return 1;
    const bool isSpread = m_style.align == TextAlign::Justified && line.isFull && index > 0;
    // Five words and a slack of 200 move by 0, 50, 100, 150 and 200, which puts the last word at
    // the right edge. An index above 0 implies two words or more, so the divisor is not zero.
    return isSpread ? static_cast<double>(index) / static_cast<double>(line.words.size() - 1) : 0;
  }

  const TextStyle& m_style;
  double m_right;
  double m_spaceWidth;
  std::vector<SetLine> m_lines;
};

tagRECT InkBox(const SetWord& set, const TextStyle& style, const tagRECT& zone, int baseline) {
  // Adds a distance in ems to an origin in twips and rounds once, at the end.
  const auto twips = [&](double origin, double ems) {
    return static_cast<int>(std::lround(origin + ems * style.Em()));
  };
  const bool fromRight = kernel_language::IsRightToLeft(style.language);
  // Right to left, set.x counts from the right edge: with the edge at 10000, x at 720 and a word
  // 480 wide, the word starts at 8800.
  const double x = fromRight ? zone.right - set.x - set.shape.advance * style.Em() : zone.left + set.x;
  const font::GlyphBoundingBox& ink = set.shape.ink;
  // Ink heights grow upwards from the baseline while page coordinates grow downwards, hence the
  // minus signs.
  return {twips(x, ink.left), twips(baseline, -ink.top), twips(x, ink.right), twips(baseline, -ink.bottom)};
}

}  // namespace

// The box is turned into the frame in which lines run level, so layout need not know about turned
// zones. It is a copy taken here; a later change of the zone's rectangle does not move the text
// that follows.
ZoneBuilder::ZoneBuilder(ocr::Zone& zone, uint32_t seed)
    : m_zone(zone),
      m_box(ocr::LineFrame(zone.properties.type).FromPage(zone.properties.rect)),
      m_top(m_box.top),
      m_seed(seed) {}

ZoneBuilder& ZoneBuilder::Paragraph(std::string_view text, const TextStyle& style) {
  Write(text, style, Filling::None, 0);
  return *this;
}

ZoneBuilder& ZoneBuilder::Filler(std::string_view text, int lineCount, const TextStyle& style) {
  Write(text, style, Filling::ShortLastLine, lineCount);
  return *this;
}

ZoneBuilder& ZoneBuilder::Fill(std::string_view text, const TextStyle& style) {
  // The first line needs one em of height and a further one a full pitch. With 2000 twips left, an
  // em of 240 and a pitch of 288, that is 1 + 1760 / 288 = 7 lines. With no room left it still
  // asks for one line, which Write then refuses.
  Write(text, style, Filling::FullLastLine, 1 + std::max(0, m_box.bottom - m_top - style.Em()) / style.LinePitch());
  return *this;
}

ZoneBuilder& ZoneBuilder::Skip(int twips) {
  m_top += twips;
  return *this;
}

// Shrinks the zone to the boxes of its words, which are already in page coordinates. A zone
// without words keeps its rectangle.
ZoneBuilder& ZoneBuilder::Tight() {
  QPRZ_Rect bounds;
  for (const ocr::Line& line : m_zone.lines) {
    for (const ocr::Word& word : line.words) bounds.Add(word.box);
  }
  if (!bounds.IsEmpty()) m_zone.properties.rect = bounds;
  return *this;
}

void ZoneBuilder::Write(std::string_view text, const TextStyle& style, Filling filling, int lineCount) {
  LineBreaker breaker(style, Width(m_box));
  // The paragraph is broken completely before the zone is touched, so a word that is too wide
  // leaves no lines behind.
  for (const Token& token : Tokenise(Utf8toUtf16(text), style)) breaker.Add(token);
  if (filling != Filling::None) {
    // The position is mixed into the seed, so paragraphs in different places get different filler
    // while a repeated run gives the same page.
    std::seed_seq seeds = {m_seed, static_cast<uint32_t>(m_box.left), static_cast<uint32_t>(m_top)};
    std::minstd_rand random(seeds);
    breaker.AddFiller(lineCount, filling == Filling::ShortLastLine, random);
  }

  const ocr::LineFrame frame(m_zone.properties.type);
  for (const SetLine& set : breaker.AlignedLines()) {
    // Moves m_top on before the check for an empty line, so that a blank line takes up its height
    // although it adds nothing to the zone.
    const int baseline = std::exchange(m_top, m_top + style.LinePitch()) + static_cast<int>(kAscent * style.Em());
    if (set.words.empty()) continue;
    if (baseline + static_cast<int>(kDescent * style.Em()) > m_box.bottom) {
      throw std::length_error("below the bottom of its box: " + Utf8Str(set.words.front().word.text));
    }
    ocr::Line& line = m_zone.lines.emplace_back();
    // Lines are level in the frame, so both ends of the baseline get the same value.
    line.baseline = ocr::Baseline{{frame.Across(baseline), frame.Across(baseline)}};
    for (const SetWord& word : set.words) {
      line.words.emplace_back(word.word).box = frame.ToPage(InkBox(word, style, m_box, baseline));
    }
  }
  m_top += style.spaceAfter;
}
