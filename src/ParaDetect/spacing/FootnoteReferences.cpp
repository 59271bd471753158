// The footnote map's look at the running text.
#include <algorithm>

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLPara.h"
#include "ParaDetect/spacing/FootnoteMap.h"
#include "ParaDetect/spacing/FootnoteText.h"

using namespace footnote_text;

namespace {

constexpr int32_t kMarkSizePercent = 80;
constexpr int32_t kNoteSizePercent = 90;
// Hundredths of a point. Text that would allow larger marks is taken for display type.
constexpr int32_t kLargestMarkLimit = 1600;
constexpr int32_t kDisplayTypeMarkLimit = 1200;
constexpr int32_t kMaxSmallMarkLetters = 3;

// Body text of 1200 gives 960, and 2000 gives 1600, which is still allowed. From 2100 the result
// would be 1680, so the limit falls back to 1200.
int32_t MarkFontLimit(int32_t bodyFontSize) {
  const int32_t limit = bodyFontSize * kMarkSizePercent / 100;
  return limit > kLargestMarkLimit ? kDisplayTypeMarkLimit : limit;
}

bool IsRaised(const NupaTextRun& run) {
  return run.m_charFormat.Has(L_CF_SUBSUPERSCRIPT) && run.m_charFormat.subSuperScript == L_SU_SUPERSCRIPT;
}

bool EndsMark(char16_t code) { return IsRefPunct(code) || code == u'\r' || code == u'\n'; }

}  // namespace

FootnoteMap::FootnoteMap(const LetterArray& letters, int32_t bodyFontSize)
    : m_letters(letters),
      m_markFontLimit(MarkFontLimit(bodyFontSize)),
      m_pageFontLimit(bodyFontSize * kNoteSizePercent / 100) {}

std::u16string FootnoteMap::TextOf(const NupaNode& node) const {
  return m_letters.Text(node.m_Range.low, node.m_Range.high);
}

void FootnoteMap::LogFootnoteRun(int level, const char* text, const NupaTextRun& run) const {
  kFootnoteTrace.Line(level, "FN# (%d,%d) %s: %S", run.m_Range.low, run.m_Range.high, text, TextOf(run));
}

// Returns the run that the caller should pass as `previous` next time. A mark that was added
// leaves `previous` in place, so a following mark is still measured against the same word. After a
// raised run that was refused the result is null, and the next run cannot become a mark.
Ref<NupaTextRun> FootnoteMap::ProcessRun(const Ref<NupaTextRun>& run, const Ref<NupaTextRun>& previous,
                                         const Ref<NupaLPara>& para, bool inTable) {
  AddBand(run->Box());
  const MarkKind kind = previous ? ClassifyRun(*run, *previous) : MarkKind::None;
  // A run of mere punctuation does not replace `previous`. In "word", ",", "1" the mark is still
  // compared with "word".
  if (kind == MarkKind::None) return HasRunText(TextOf(*run)) ? run : previous;

  // The range is left empty here, and AddRefs fills it in for each mark.
  const bool added = AddRefs(*run, {{},
                                    para,
                                    run->m_charFormat.foregroundColor,
                                    RunLastWordLength(TextOf(*previous)),
                                    kind == MarkKind::Small,
                                    inTable});
  return added || kind == MarkKind::Small ? previous : nullptr;
}

FootnoteMap::MarkKind FootnoteMap::ClassifyRun(const NupaTextRun& run, const NupaTextRun& previous) const {
  const std::u16string before = TextOf(previous);
  // A mark needs a word in front of it. A run with fewer than two letters or digits does not count
  // as one, so the raised 2 after a lone "x" is not taken for a reference.
  const char* omission = RunLastWordLength(before) == 0 ? "Omit due to prev textRunLen"
                         : !RunHasTwoAlnum(before)      ? "Omit due to prev CheckPrevRun"
                                                        : nullptr;
  if (omission) {
    if (IsRaised(run)) LogFootnoteRun(kFootnoteDetails, omission, run);
    return MarkKind::None;
  }
  if (IsRaised(run)) {
    LogFootnoteRun(kFootnoteFindings, "REF-CAND#Ss", run);
    return MarkKind::Raised;
  }
  if (!IsSmallMark(run, previous)) return MarkKind::None;
  LogFootnoteRun(kFootnoteFindings, "REF-CAND#Fs", run);
  return MarkKind::Small;
}

bool FootnoteMap::IsSmallMark(const NupaTextRun& run, const NupaTextRun& previous) const {
  const NupaCharFormat& format = run.m_charFormat;
  if (!format.Has(L_CF_FONTSIZE) || format.fontSize >= m_markFontLimit) return false;
  if (run.m_Range.high - run.m_Range.low > kMaxSmallMarkLetters) return false;

  const auto omit = [&](const char* reason) {
    LogFootnoteRun(kFootnoteDetails, reason, run);
    return false;
  };
  if (!previous.m_charFormat.Has(L_CF_FONTSIZE)) return omit("Omit low-fs due to no prev fontSize");
  // The mark may have at most 80 percent of the previous run's size. After 1000, a size of 800
  // passes and 801 does not.
  if (previous.m_charFormat.fontSize * kMarkSizePercent < format.fontSize * 100) {
    return omit("Omit low-fs due to prev threshold");
  }
  if (RunTextLength(TextOf(run)) == 0) return omit("Omit low-fs as zero actual textRunLen");
  return true;
}

// Up to the first line break.
std::vector<_LS_COUNTRANGE> FootnoteMap::SplitIntoMarks(_LS_COUNTRANGE range) const {
  // Brackets, commas and spaces separate the marks and belong to none of them: "(1, 2)" yields the
  // ranges of "1" and "2".
  std::vector<_LS_COUNTRANGE> marks;
  const int32_t end = std::min(range.high, m_letters.Count());
  for (int32_t position = std::max(range.low, 0);;) {
    while (position < end && IsRefPunct(m_letters[position].charCode)) ++position;
    const int32_t first = position;
    while (position < end && !EndsMark(m_letters[position].charCode)) ++position;
    // Nothing was read, so the range is used up or a line break comes next. In all other cases the
    // position has moved on, which guarantees that the loop ends.
    if (position == first) return marks;
    marks.push_back({first, position});
  }
}

// One copy of `ref` for each of the run's marks, unless one of them is no number.
bool FootnoteMap::AddRefs(const NupaTextRun& run, FootnoteRef ref) {
  const auto reject = [&](int level, const char* reason) {
    LogFootnoteRun(level, reason, run);
    return false;
  };
  if (!run.m_charFormat.Has(L_CF_FOREGROUNDCOLOR)) return reject(kFootnoteFindings, "REF-REJECT#nocolor");
  // Must come before the split, which treats dashes and dots as separators. Otherwise "1-2" would
  // turn into the two references 1 and 2.
  if (std::ranges::any_of(TextOf(run), IsForbiddenInRef)) return reject(kFootnoteFindings, "REF-REJECT#forbidden char");
  const std::vector<_LS_COUNTRANGE> marks = SplitIntoMarks(run.m_Range);
  // All marks are tested before the first is stored, so a run adds either all of its marks or
  // none. A run without any mark adds nothing and still counts as success.
  for (const _LS_COUNTRANGE mark : marks) {
    if (!IsNumberToken(m_letters.Text(mark.low, mark.high))) return reject(kFootnoteDetails, "AddRefTr#INVALID");
  }
  for (const _LS_COUNTRANGE mark : marks) {
    LogFootnoteRun(kFootnoteFindings, "AddRef#Ss", run);
    ref.range = mark;
    // The same number may be stored several times; FindRefForNote chooses among the entries.
    m_refs.emplace(m_letters.Text(mark.low, mark.high), ref);
  }
  return true;
}

// A box with an edge in a known row belongs to that row.
void FootnoteMap::AddBand(const tagRECT& box) {
  // A band keeps the edges of the box that created it. With a band from 100 to 120, a box from 115
  // to 130 joins without widening it, while a box from 90 to 130 has neither edge inside and gets
  // a band of its own.
  const auto holdsEdge = [&box](const FootnoteBand& band) {
    return (band.top <= box.top && box.top <= band.bottom) || (band.top <= box.bottom && box.bottom <= band.bottom);
  };
  if (std::any_of(m_bands.rbegin(), m_bands.rend(), holdsEdge)) return;
  const auto liesBelow = [&box](const FootnoteBand& band) { return band.top > box.top && band.bottom > box.bottom; };
  m_bands.insert(std::ranges::find_if(m_bands, liesBelow), {box.top, box.bottom});
}

// Counts from the end of the list up to the first band that starts above y. With bands starting at
// 100, 130 and 160, y = 130 gives 2, because a band that starts exactly at y is included, and y =
// 150 gives 1.
int32_t FootnoteMap::CountBandsBelow(int32_t y) const {
  const auto above = std::find_if(m_bands.rbegin(), m_bands.rend(), [y](const auto& band) { return band.top < y; });
  return static_cast<int32_t>(above - m_bands.rbegin());
}
