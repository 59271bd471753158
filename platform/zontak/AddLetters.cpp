// Makes the letters of a zone or cell from its words. Boxes are worked out in the line frame, where text runs from left
// to right, and only then turned back onto the page.
#include <cmath>
#include <utility>

#include "zontak/Characters.h"
#include "zontak/TextBlock.h"

namespace ocr {

namespace {

// In ems.
constexpr double kCapitalHeight = 0.68;
constexpr double kSpaceHeight = 0.45;
constexpr double kLineEndSpaceWidth = 0.02;  // a sliver, so that it does not move the line's edge
constexpr double kBoxTolerance = 0.25;       // how far an edge of a given letter box may be from the glyph's

constexpr std::u16string_view kHyphens = u"-\u00AD\u2010";
constexpr std::u16string_view kTypedBullets = u"-*+–—";
constexpr uint16_t kWordOnlyFlags = LETTER::kUnderline | LETTER::kStrikethrough | LETTER::kDropCap | kScriptFlags;

int Round(double value) { return static_cast<int>(std::lround(value)); }

bool IsOneOf(char16_t code, std::u16string_view set) { return set.find(code) != std::u16string_view::npos; }

// The part of [low, high) inside [min, max), at least one pixel long.
std::pair<int, int> Within(int low, int high, int min, int max) {
  // [5, 9) within [0, 8) gives [5, 8). A range wholly outside ends up as the nearest edge pixel:
  // [20, 30) within [0, 10) gives [9, 10).
  low = std::clamp(low, min, std::max(min, max - 1));
  return {low, std::max(low + 1, std::min(high, max))};
}

uint16_t DirectionBits(ZONETYPE type) {
  if (type == ZONETYPE::VerticalText) return LETTER::kUprightInColumn;
  if (type == ZONETYPE::LeftText) return LETTER::kTurnedLeft;
  return type == ZONETYPE::RightText ? LETTER::kTurnedRight : 0;
}

uint16_t FamilyFlags(std::string_view family) {
  using Style = font::WesternStyleFlags;
  // An empty or unknown family gives 0, which claims neither serif nor sans serif and no pitch.
  const font::TrueTypeFont* face = family.empty() ? nullptr : font::FindFont(family, false, false);
  if (face == nullptr) return 0;
  const Style style = face->getWesternStyle();
  return (style.has(Style::kSerif) ? LETTER::kSerif : LETTER::kSansSerif) |
         (style.has(Style::kMonospaced) ? LETTER::kFixedPitch : LETTER::kProportional);
}

uint8_t SuspectLevel(int confidence) {
  // The + 50 rounds to the nearest level. Confidence 100 gives 50 / 100 = 0, and confidence 0
  // gives kWorstSuspectLevel.
  return static_cast<uint8_t>(((100 - std::clamp(confidence, 0, 100)) * LETTER::kWorstSuspectLevel + 50) / 100);
}

// A dash or the like that stands alone before the line's text; 0 when there is none.
char16_t TypedBullet(const Line& line) {
  // The line must have a word, and its first word must have text. The mark may be a word of its
  // own, as "-" before "milk", or be followed by a space within the word, as "- milk"; "-5" does
  // not count.
  const std::u16string& first = line.words.front().text;
  const bool standsAlone = first.size() == 1 ? line.words.size() > 1 : first[1] == u' ';
  return standsAlone && IsOneOf(first[0], kTypedBullets) ? first[0] : 0;
}

// A dash can come to stand at the start of a line by chance, so it takes a second one, or the start of the block.
bool StartsWithBullet(const Line& line, const std::vector<Line>& lines) {
  if (ChrUIsBullet(line.words.front().text.front())) return true;
  const char16_t mark = TypedBullet(line);
  // The address comparison needs line to be an element of lines and not a copy. The count includes
  // this line itself, hence > 1.
  return mark != 0 && (&line == &lines.front() || std::ranges::count(lines, mark, TypedBullet) > 1);
}

bool EndsWithHyphen(const Line& line) {
  const std::u16string& last = line.words.back().text;
  // "exam-" counts, but a lone "-" or "--" does not, as a letter must stand before the hyphen. The
  // size test comes first because the second last character is read.
  return last.size() > 1 && IsOneOf(last.back(), kHyphens) && ChrUIsAlpha(last[last.size() - 2]);
}

// Refers to a Word of the caller's line and must not outlive it. box and baseline are in the
// pixels of the line frame, while the outlines in typeset are in ems; em converts between them, so
// 10 points at 4 pixels per point give 40.
struct MeasuredWord {
  const Word& word;
  tagRECT box;
  TypesetWord typeset;
  double em;  // pixels
  int baseline = 0;
  LETTER pattern{};  // once the word is written
};

// Where the glyphs of a word fall: stretched to the word's width and standing on its baseline.
class GlyphPlacer {
 public:
  GlyphPlacer(const MeasuredWord& measured, bool fillsHeight) : m_box(measured.box) {
    const auto& [word, box, typeset, em, baseline, pattern] = measured;
    const font::GlyphBoundingBox& ink = typeset.ink;
    // True when the ink, set on the baseline at its nominal size, would lie wholly below or above
    // the word's box. The baseline is then not believed for this word.
    const bool missesBox = baseline - ink.top * em >= box.bottom || baseline - ink.bottom * em <= box.top;
    const bool isOffBaseline = fillsHeight || missesBox || (word.FlagsAt(0) & (kScriptFlags | LETTER::kDropCap)) != 0;
    // A box from 100 to 200 around ink from 0 to 2.5 ems gives 40 pixels per em, so a glyph from 1
    // to 1.5 ems falls at 140 to 160. Ink without width gives scale 0, which puts the glyphs at
    // the box's left edge.
    m_scaleX = ink.right > ink.left ? Width(box) / (ink.right - ink.left) : 0;
    m_scaleY = isOffBaseline ? Height(box) / (ink.top - ink.bottom) : em;
    m_originX = box.left - ink.left * m_scaleX;
    // Off the baseline, the origin is chosen so that the ink's top meets the box's top and, with
    // the stretched scale, its bottom meets the box's bottom. Glyph heights count upwards and
    // pixels downwards, hence the minus signs in BoxOf.
    m_originY = isOffBaseline ? box.top + ink.top * m_scaleY : baseline;
  }

  tagRECT BoxOf(const font::GlyphBoundingBox& glyph) const {
    const auto [left, right] = Within(Round(m_originX + glyph.left * m_scaleX),
                                      Round(m_originX + glyph.right * m_scaleX), m_box.left, m_box.right);
    const auto [top, bottom] = Within(Round(m_originY - glyph.top * m_scaleY),
                                      Round(m_originY - glyph.bottom * m_scaleY), m_box.top, m_box.bottom);
    return {left, top, right, bottom};
  }

 private:
  tagRECT m_box;
  double m_scaleX = 0;
  double m_scaleY = 0;
  double m_originX = 0;
  double m_originY = 0;
};

bool IsPlausible(const tagRECT& given, const tagRECT& expected, double em) {
  const int error = std::max({std::abs(given.left - expected.left), std::abs(given.right - expected.right),
                              std::abs(given.top - expected.top), std::abs(given.bottom - expected.bottom)});
  // The worst of the four edges decides: at an em of 40 it may be off by 10 pixels. Empty boxes
  // are refused however near they lie.
  return Width(given) > 0 && Height(given) > 0 && error <= kBoxTolerance * em;
}

class LineWriter {
 public:
  LineWriter(const TextBlock& block, const tagRECT& page, CLetterCont& letters)
      : m_block(block), m_frame(block.Frame()), m_page(page), m_letters(letters) {}

  void Write(const Line& line, std::string_view standInFamily) {
    std::vector<MeasuredWord> words;
    words.reserve(line.words.size());
    for (const Word& word : line.words) {
      words.push_back({word, m_frame.FromPage(word.box),
                       Typeset(word, word.fontName.empty() ? standInFamily : word.fontName),
                       word.pointSize * m_block.pixelsPerPoint});
    }
    // Must come before any word is written, since the estimate needs the boxes of the whole line
    // and the glyphs are placed by the baseline.
    SetBaselines(line, words);

    // An index and not a reference, as adding letters can move those already there.
    const size_t first = m_letters.GetText().size();
    for (size_t i = 0; i < words.size(); ++i) {
      if (i > 0 && !words[i].word.joined) WriteGap(words[i - 1], words[i]);
      WriteWord(words[i]);
    }
    // A word broken by a hyphen goes on in the next line, so it gets neither a space nor an
    // end-of-word mark. The end-of-line mark below then falls on the hyphen, and otherwise on the
    // space.
    if (EndsWithHyphen(line)) {
      Last().attributes |= LETTER::kSoftHyphen;
    } else {
      WriteLineEndSpace(words.back());
    }
    Last().layout |= LETTER::kEndOfLine;
    if (StartsWithBullet(line, m_block.lines)) m_letters.GetText()[first].attributes |= LETTER::kBullet;
  }

 private:
  LETTER& Last() { return m_letters.GetText().back(); }
  bool IsUpright() const { return m_block.type == ZONETYPE::VerticalText; }

  void SetBaselines(const Line& line, std::vector<MeasuredWord>& words) const {
    std::vector<double> estimates;
    estimates.reserve(words.size());
    for (const MeasuredWord& word : words) {
      // Upright letters in a column are centred on their line.
      estimates.push_back(IsUpright() ? (word.box.top + word.box.bottom) / 2.0
                                      : word.box.bottom + word.typeset.ink.bottom * word.em);
    }
    // With the median, a word with an odd box, such as a raised one, does not shift the whole
    // line.
    const int estimate = Round(Median(std::move(estimates)));
    for (MeasuredWord& word : words) {
      if (!line.baseline || IsUpright()) {
        word.baseline = estimate;
      } else if (m_frame.IsVertical()) {
        // In a turned line the baseline is a column of the page, so just the point's x is used and
        // the slope is left out.
        word.baseline = m_frame.Across(line.baseline->through.x);
      } else {
        const auto [through, slope] = *line.baseline;
        // The baseline is taken at the word's centre: through (100, 200) with slope 0.02, a word
        // centred on 300 gets 200 + 4 = 204.
        word.baseline = through.y + Round(slope * ((word.box.left + word.box.right) / 2.0 - through.x));
      }
    }
  }

  // Whether each given letter box lies near its glyph's, so that the given ones are taken.
  bool AreGivenBoxesPlausible(const MeasuredWord& measured, const GlyphPlacer& glyphs) const {
    const std::vector<tagRECT>& given = measured.word.letterBoxes;
    const std::vector<font::GlyphBoundingBox>& expected = measured.typeset.glyphs;
    // A word that came without letter boxes fails here too. One bad box rejects the whole word's,
    // so given and computed boxes are never mixed within a word.
    if (given.size() != expected.size()) return false;
    for (size_t i = 0; i < given.size(); ++i) {
      if (!IsPlausible(m_frame.FromPage(given[i]), glyphs.BoxOf(expected[i]), measured.em)) return false;
    }
    return true;
  }

  // All of a letter but its code, its box and its own font flags.
  LETTER Pattern(const MeasuredWord& measured) {
    const Word& word = measured.word;
    LETTER letter;
    letter.pointSize = word.pointSize;
    letter.letterHeight = static_cast<uint16_t>(std::clamp(Round(kCapitalHeight * measured.em), 1, CImage::kMaxSide));
    // Across turns the baseline back into a page coordinate, which is an x in a vertical frame and
    // a y otherwise, so the limit changes with it.
    const int lastPosition = m_frame.IsVertical() ? m_page.right : m_page.bottom;
    letter.baseLine = static_cast<uint16_t>(std::clamp(m_frame.Across(measured.baseline), 1, lastPosition));
    letter.zone = m_block.zone;
    letter.cell = m_block.cell;
    letter.fontFlags = FamilyFlags(word.fontName);
    letter.layout = DirectionBits(m_block.type);
    const bool hasLetters = std::ranges::any_of(word.text, ChrUIsAlNum);
    // A word without letters or digits, such as "...", has no direction of its own and takes that
    // of the block's language.
    if (hasLetters ? IsRightToLeft(word.text) : kernel_language::IsRightToLeft(m_block.language)) {
      letter.layout |= LETTER::kRightToLeft;
    }
    letter.language = word.language != kernel_language::kNone ? word.language : m_block.language;
    letter.secondLanguage = kernel_language::kNone;
    m_letters.AddFontName(letter, word.fontName);
    m_letters.AddFGColour(letter, word.color);
    m_letters.AddBGColour(letter, word.backgroundColor);
    m_letters.AddLink(letter, word.link);
    return letter;
  }

  void WriteLetter(LETTER letter, char16_t code, const tagRECT& frameBox) {
    const tagRECT box = m_frame.ToPage(frameBox);
    // Clipping comes before the narrowing to uint16_t: on a page that starts at 0, a left edge of
    // -3 becomes 0 and does not wrap round to 65533.
    const auto [left, right] = Within(box.left, box.right, m_page.left, m_page.right);
    const auto [top, bottom] = Within(box.top, box.bottom, m_page.top, m_page.bottom);
    letter.code = code;
    letter.x = static_cast<uint16_t>(left);
    letter.y = static_cast<uint16_t>(top);
    letter.width = static_cast<uint16_t>(right - left);
    letter.height = static_cast<uint16_t>(bottom - top);
    if (m_frame.IsVertical()) {
      // Here the height also says how far away a baseline is still believed.
      letter.letterHeight = std::max(letter.letterHeight, static_cast<uint16_t>(std::abs(letter.baseLine - left)));
    }
    m_letters.AddLetter(letter);
  }

  void WriteWord(MeasuredWord& measured) {
    const Word& word = measured.word;
    const GlyphPlacer glyphs(measured, IsUpright());
    const bool isGivenBox = AreGivenBoxesPlausible(measured, glyphs);
    // Kept in the measured word because the space after it is made from the same pattern; a gap
    // can thus be written only after the word before it.
    measured.pattern = Pattern(measured);
    // The text, the given boxes and the glyphs share this index, so Typeset has to give one glyph
    // for each UTF-16 unit.
    for (size_t i = 0; i < word.text.size(); ++i) {
      LETTER letter = measured.pattern;
      letter.fontFlags |= word.FlagsAt(i);
      letter.suspectLevel = word.text[i] == u' ' ? 0 : SuspectLevel(word.confidence);
      const tagRECT box = isGivenBox ? m_frame.FromPage(word.letterBoxes[i]) : glyphs.BoxOf(measured.typeset.glyphs[i]);
      WriteLetter(letter, word.text[i], box);
    }
  }

  // A space looks like the letter before it, but is underlined, raised or linked only when the next word is too.
  void WriteSpace(const MeasuredWord& before, const Word* next, int left, int right) {
    // Has to be set before the space is added, since Last() is the space from then on.
    Last().layout |= LETTER::kEndOfWord;
    LETTER space = before.pattern;
    const uint16_t shared = next != nullptr ? next->FlagsAt(0) : 0;
    // Flags outside kWordOnlyFlags pass unchanged; those inside pass if the next word starts with
    // them too. An underlined serif letter before a plain word gives a serif space without the
    // underline.
    space.fontFlags = Last().fontFlags & (shared | ~kWordOnlyFlags);
    if (next == nullptr || next->link != before.word.link) space.link = 0;
    const int height = Round(kSpaceHeight * before.em);
    // For upright letters the baseline is the middle of the column, so the space is centred on it:
    // at an em of 40 it is 18 high and reaches 9 to either side.
    const int bottom = before.baseline + (IsUpright() ? height / 2 : 0);
    const tagRECT bounds = m_frame.FromPage(m_block.box);
    const auto [from, to] = Within(left, right, bounds.left, bounds.right);
    const auto [upper, lower] = Within(bottom - height, bottom, bounds.top, bounds.bottom);
    WriteLetter(space, u' ', {from, upper, to, lower});
  }

  void WriteGap(const MeasuredWord& before, const MeasuredWord& after) {
    // Works for both reading directions. Words at 100 to 200 and 215 to 300 give a space from 200
    // to 215, whichever comes first. If they overlap, right falls below left and Within makes the
    // space one pixel wide.
    WriteSpace(before, &after.word, std::min(before.box.right, after.box.right),
               std::max(before.box.left, after.box.left));
  }

  void WriteLineEndSpace(const MeasuredWord& last) {
    const int width = std::max(1, Round(kLineEndSpaceWidth * last.em));
    // The space goes beyond the last word on the side where reading ends. If that word touches the
    // block's edge, clipping moves the space onto its last pixel: 500 to 501 in a block ending at
    // 500 becomes 499 to 500.
    const int left = kernel_language::IsRightToLeft(m_block.language) ? last.box.left - width : last.box.right;
    WriteSpace(last, nullptr, left, left + width);
  }

  const TextBlock& m_block;
  LineFrame m_frame;
  tagRECT m_page;
  CLetterCont& m_letters;
};

}  // namespace

void AddLetters(const TextBlock& block, std::string_view standInFamily, const tagRECT& page, CLetterCont& letters) {
  LineWriter writer(block, page, letters);
  for (const Line& line : block.lines) writer.Write(line, standInFamily);
  // An empty cell adds no letters, so without the test the mark would land on the last letter of
  // earlier text, or on none at all.
  if (block.isCell && !block.lines.empty()) letters.GetText().back().layout |= LETTER::kEndOfCell;
}

}  // namespace ocr
