// Letter spacing for a line whose tabs cut it into sections.
#include "FontMapper/CharSpace.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLTextLine.h"

namespace {

struct SectionInk {
  _LS_COUNTRANGE range;  // from the first to the last letter that can be seen
  int32_t extent = 0;
  int32_t gaps = 0;  // between neighbouring letters
};

// Blanks are skipped, so the space between two words counts as a gap. Letters at 100 to 200, 220
// to 300 and 290 to 400 give an extent of 300 and gaps of 20, as an overlap adds nothing.
SectionInk MeasureInk(const NupaLTextLine& line, _LS_COUNTRANGE section) {
  const TextFlow flow = line.Flow();
  SectionInk ink;
  LineExtent covered;
  for (int32_t i = section.low; i < section.high; ++i) {
    const _LS_LETTER& letter = line.m_letters[i];
    if (letter.charCode == u' ' || IsVoidRect(letter.Rect())) continue;
    const LineExtent own = flow.Along(letter.Rect());
    // `high` is at least 1 once a letter has been found, so 0 marks the first one.
    if (ink.range.high == 0) {
      ink.range.low = i;
      covered.start = own.start;
    } else {
      ink.gaps += std::max(flow.Forward(own.start - covered.end), 0);
    }
    ink.range.high = i + 1;
    covered.end = own.end;
  }
  ink.extent = flow.Forward(covered.end - covered.start);
  return ink;
}

constexpr bool AlignsItsText(const _LS_TAB& stop) {
  return stop.alignment == L_ALIGN_CENTERED || stop.alignment == L_ALIGN_RIGHT || stop.alignment == L_ALIGN_DECIMAL;
}

// The section must end before the next stop, but its letters cannot move closer than their gaps allow.
int32_t SectionSpacing(const NupaLTextLine& line, _LS_COUNTRANGE section, size_t index) {
  const SectionInk ink = MeasureInk(line, section);
  const int32_t steps = ink.range.high - ink.range.low - 1;
  if (steps < 1) return 0;

  const std::vector<_LS_TAB>& stops = line.GetTabs();
  const _LS_TAB before = index > 0 && index <= stops.size() ? stops[index - 1] : _LS_TAB{};
  int32_t width = ink.extent;
  if (index < stops.size() && !AlignsItsText(before) && !AlignsItsText(stops[index])) {
    width = std::min(width, stops[index].position - before.position);
  }
  // Shares the difference among the steps between letters, blanks included. For a width of 1500, a
  // measured 1620, gaps of 80 and 10 steps, -120 is held at -80 and each step gets -8.
  return std::max(width - line.MeasureLetterRange(ink.range, before.position).width, -ink.gaps) / steps;
}

void ApplySectionSpacing(const NupaLTextLine& line, _LS_COUNTRANGE section, int32_t spacing) {
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(line.m_list)) {
    // A run belongs to the section in which it starts; one that starts at a tab is in none and
    // keeps its spacing.
    if (run->m_Range.low >= section.low && run->m_Range.low < section.high) run->m_charSpace = spacing;
  }
}

}  // namespace

void CalcLineTabSectionSpacing(NupaLTextLine& line) {
  line.MakeRunRangesContiguous();
  line.SplitRunsAtBreaks();
  size_t index = 0;
  // `i` runs one past the last letter to close the final section: five letters with a tab at 2
  // give the sections 0 to 2 and 3 to 5, ends excluded.
  for (int32_t start = 0, i = 0; i <= line.m_letters.Count(); ++i) {
    if (line.m_letters.Holds(i) && line.m_letters[i].charCode != u'\t') continue;
    ApplySectionSpacing(line, {start, i}, SectionSpacing(line, {start, i}, index++));
    start = i + 1;
  }
}
