#include "search/RedactItems.h"

#include <algorithm>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Rect.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "dorvu/Conversions.h"

namespace {

// A horizontal word's box reaches this far from its baseline, in twips for each point of its font size.
constexpr int32_t kAscentPerPoint = 15;
constexpr int32_t kDescentPerPoint = 5;
constexpr int32_t kFontUnitsPerWholePoint = 100;

using Runs = std::vector<Ref<NupaTextRun>>;

bool IsWhite(const _LS_LETTER& letter) { return letter.charCode <= u' '; }
bool IsBreak(const LetterArray& letters, int32_t position) {
  return letters.Holds(position) && (letters[position].makeUp & kBreakMakeUp) != 0;
}

Ref<NupaTextRun> FindTextRunAt(const Runs& runs, int32_t position) {
  const auto run = std::ranges::find_if(runs, [&](const auto& candidate) {
    return candidate->m_Range.low <= position && position < candidate->m_Range.high;
  });
  return run == runs.end() ? nullptr : *run;
}

// A carriage return ends a word as a tab, a line feed or a space does: it is the soft break of its line, a white letter
// that the redaction keeps, where taken into the word it would be deleted with it and give way to a bar.
bool EndsWord(const _LS_LETTER& letter) { return IsWhitespaceCode(letter.charCode); }

// A gap runs over white letters; a word runs to a letter that ends it or after a break letter.
int32_t EndOfItem(const LetterArray& letters, _LS_COUNTRANGE rest) {
  int32_t end = rest.low + 1;
  if (IsWhite(letters[rest.low])) {
    while (end < rest.high && IsWhite(letters[end])) ++end;
  } else {
    while (end < rest.high && !EndsWord(letters[end]) && !IsBreak(letters, end - 1)) ++end;
  }
  return end;
}

// Wherever a run ends inside the word, all of the word so far is measured in that run and adds to the width.
void MeasureWord(RedactItem& word, const Runs& runs, const LetterArray& letters) {
  for (int32_t position = word.range.low; position < word.range.high;) {
    const Ref<NupaTextRun> run = FindTextRunAt(runs, position);
    position = run ? std::min(run->m_Range.high, word.range.high) : position + 1;
    if (!run) continue;
    const TextMeasure measure = run->MeasureText(letters.Slice(word.range.low, position));
    word.width += measure.leadingBearing + measure.width + measure.trailingBearing;
    if (!word.run || run->m_charFormat.fontSize > word.run->m_charFormat.fontSize) word.run = run;
  }
}

void PlaceOnBaseline(RedactItem& word, const LetterArray& letters) {
  std::vector<int32_t> baselines;
  for (const _LS_LETTER& letter : letters.Slice(word.range.low, word.range.high)) {
    baselines.push_back((word.vertical ? letter.l : letter.t) + letter.baseLine);
  }
  const int32_t baseline = VectorMode(baselines, 1);
  if (!word.vertical && word.run) {
    const int32_t points = word.run->m_charFormat.fontSize / kFontUnitsPerWholePoint;
    word.box.top = baseline - kAscentPerPoint * points;
    word.box.bottom = baseline + kDescentPerPoint * points;
  }
  word.baselineOffset = baseline - (word.vertical ? word.box.left : word.box.top);
}

// From the coordinates that are known, those of 0 or more. A side that is still at 0 or less has not been known yet
// and takes the letter's: a first letter without a box does not pull the word's box to the page's corner.
tagRECT WordBox(std::span<const _LS_LETTER> letters) {
  tagRECT box;
  const auto widen = [](int32_t& side, int32_t value, const auto& further) {
    if (value >= 0) side = side <= 0 ? value : further(side, value);
  };
  const auto lower = [](int32_t a, int32_t b) { return std::min(a, b); };
  const auto higher = [](int32_t a, int32_t b) { return std::max(a, b); };
  for (const _LS_LETTER& letter : letters) {
    widen(box.left, letter.l, lower);
    widen(box.top, letter.t, lower);
    widen(box.right, letter.r, higher);
    widen(box.bottom, letter.b, higher);
  }
  return box;
}

// All of every white letter's box, as it stands.
tagRECT GapBox(std::span<const _LS_LETTER> letters) {
  tagRECT box = letters.front().Rect();
  for (const _LS_LETTER& letter : letters) box = Union(box, letter.Rect());
  return box;
}

}  // namespace

void RedactItems::Collect(const RedactRun& redactRun, const LetterArray& letters) {
  const NupaNodePtr& paragraph = redactRun.paragraph;
  _LS_COUNTRANGE range = redactRun.range;
  const _LE_TEXTDIRECTION direction = EffectiveDirection(*paragraph);
  const Runs runs = CollectNodes<NupaTextRun>(*paragraph);
  while (range.low < range.high) {
    RedactItem item{paragraph, {range.low, EndOfItem(letters, range)}, {}, IsVerticalRun(direction), direction};
    range.low = item.range.high;
    if (IsWhite(letters[item.range.low])) {
      item.box = GapBox(letters.Slice(item.range.low, item.range.high));
      gaps.push_back(std::move(item));
      continue;
    }
    item.box = WordBox(letters.Slice(item.range.low, item.range.high));
    item.text = letters.Text(item.range.low, item.range.high);
    item.group = m_group;
    MeasureWord(item, runs, letters);
    PlaceOnBaseline(item, letters);
    if (IsBreak(letters, item.range.high - 1) || IsBreak(letters, item.range.high)) ++m_group;
    words.push_back(std::move(item));
  }
  ++m_group;
}

NupaCharFormat StyledFormat(const NupaTextRun& run) {
  NupaCharFormat format = run.m_charFormat;
  if (const Ref<NupaLCharStyle> style = run.m_charStyle.As<NupaLCharStyle>()) {
    if (style->m_charFormat.Has(L_CF_FONTSIZE)) format.fontSize = style->m_charFormat.fontSize;
    if (style->m_charFormat.Has(L_CF_TEXTDIRECTION)) format.textdirection = style->m_charFormat.textdirection;
  }
  return format;
}

tagRECT WordCover(const RedactItem& word, const LetterArray& letters) {
  tagRECT box = word.box;
  for (const _LS_LETTER& letter : letters.Slice(word.range.low, word.range.high)) {
    if (HasSurface(letter.Rect())) box = Union(box, letter.Rect());
  }
  return box;
}

void AddLetterBox(tagRECT& box, const _LS_LETTER& letter) {
  if (letter.l >= 0 && (box.left < 0 || letter.l < box.left)) box.left = letter.l;
  if (letter.t >= 0 && (box.top < 0 || letter.t < box.top)) box.top = letter.t;
  box.right = std::max(box.right, letter.r);
  box.bottom = std::max(box.bottom, letter.b);
}
