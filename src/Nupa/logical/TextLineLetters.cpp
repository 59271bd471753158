// A text line's letters: their text, their segments and their typeset width.
#include <algorithm>

#include "Nupa/base/Letters.h"
#include "Nupa/logical/LineMeasurer.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "zontak/Characters.h"

namespace {

// Says that the line has no letters at all. The end of a line that has letters gives an empty
// range at the letter count instead, such as {5, 5}.
constexpr _LS_COUNTRANGE kNoSegment{-1, -1};

// The end is moved on before the letter is tested, so the letter that ends a segment belongs to
// it: "ab-cd" gives {0, 3} and then {3, 5}. Any start before the last letter's end therefore makes
// progress, and a start at the count gives an empty range.
_LS_COUNTRANGE SegmentFrom(const LetterArray& letters, int32_t start) {
  int32_t end = start;
  while (end < letters.Count()) {
    const char16_t code = letters[end++].charCode;
    if (IsWhitespaceCode(code) || code == u'-' || !ChrUIsRotatable(code)) break;
  }
  return {start, end};
}

// The first segment behind the leading spaces, without a blank that ends it.
_LS_COUNTRANGE FirstWordSegment(const LetterArray& letters) {
  // Only the plain space is skipped; a leading tab is where the segment starts. With nothing but
  // spaces the search ends at the letter count and the segment is empty.
  const auto firstVisible = std::ranges::find_if(letters, [](const auto& letter) { return letter.charCode != u' '; });
  _LS_COUNTRANGE segment = SegmentFrom(letters, static_cast<int32_t>(firstVisible - letters.begin()));
  // "  ab cd" gives {2, 5}, cut here to {2, 4}, while a closing hyphen stays. The first test keeps
  // an empty segment from reading the letter before it.
  if (segment.low < segment.high && IsWhitespaceCode(letters[segment.high - 1].charCode)) --segment.high;
  return segment;
}

}  // namespace

// The caller's counter is shared by reference, so the limit on line ends holds across several
// nodes. Letters after the last allowed line end are not added.
void NupaLTextLine::AppendText(std::u16string& text, int32_t& remaining) const {
  NupaNode::AppendText(text, remaining);
  for (const _LS_LETTER& letter : m_letters) {
    if (remaining == 0) return;
    text.push_back(letter.charCode);
    if (EndsTextLine(letter)) {
      text.push_back(u'\n');
      --remaining;
    }
  }
}

// When the line holds no letters, the range is read as places in the page's letter array. Without
// a page above it the text is empty.
std::u16string NupaLTextLine::GetRangeText(_LS_COUNTRANGE range) const {
  if (!m_letters.empty()) return m_letters.Text(range.low, range.high);
  const Ref<NupaPhysPage> page = FindAncestor<NupaPhysPage>();
  return page ? page->m_letterArray.Text(range.low, range.high) : std::u16string();
}

int32_t NupaLTextLine::CountTabLetters() const {
  return static_cast<int32_t>(std::ranges::count(m_letters, u'\t', &_LS_LETTER::charCode));
}

// Takes the first match in list order, so the tabs have to be in ascending position to give the
// nearest one. A tab exactly at x does not count: with tabs at 100 and 200, x = 100 gives 200.
// Past the last tab the result is a default tab.
_LS_TAB NupaLTextLine::GetNextTab(int32_t x) const {
  const auto stop = std::ranges::find_if(m_tabs, [x](const _LS_TAB& tab) { return tab.position > x; });
  return stop == m_tabs.end() ? _LS_TAB{} : *stop;
}

// The search starts at the high end of the range it is given, so {0, 0} makes it begin at the
// first letter.
_LS_COUNTRANGE NupaLTextLine::FirstRotatableSegment() const { return NextRotatableSegment({0, 0}); }

_LS_COUNTRANGE NupaLTextLine::NextRotatableSegment(_LS_COUNTRANGE segment) const {
  if (m_letters.empty()) return kNoSegment;
  // Only the high end matters. The clamp turns -1 into a start at the first letter, and at the end
  // of the letters the result is an empty range, which is where a walk has to stop.
  return SegmentFrom(m_letters, std::clamp(segment.high, 0, m_letters.Count()));
}

LetterRangeMeasure NupaLTextLine::MeasureLetterRange(_LS_COUNTRANGE range, int32_t position) const {
  return LineMeasurer(*this).Measure(range, position);
}

LetterRangeMeasure NupaLTextLine::MeasureLine(int32_t position) const {
  return MeasureLetterRange({0, m_letters.Count()}, position);
}

LetterRangeMeasure NupaLTextLine::MeasureFirstSegment(int32_t position) const {
  return MeasureLetterRange(FirstWordSegment(m_letters), position);
}

// The first word is measured from position 0 and its width kept in the line. The runs then work
// out their own widths, so both need a new call when the letters change.
void NupaLTextLine::MeasureFirstWord() {
  m_firstWordWidth = MeasureFirstSegment(0).width;
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(m_list)) run->CalcWidth();
}
