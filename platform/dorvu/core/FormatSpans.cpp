#include "dorvu/core/FormatSpans.h"

#include "dorvu/core/Formats.h"

namespace dorvu {

LetterFormat FormatSpans::At(int32_t position) const {
  const auto next = m_starts.upper_bound(position);
  return next == m_starts.begin() ? LetterFormat() : std::prev(next)->second;
}

int32_t FormatSpans::EndOfSpan(int32_t position) const {
  const auto next = m_starts.upper_bound(position);
  return next == m_starts.end() ? INT32_MAX : next->first;
}

void FormatSpans::Apply(_LS_COUNTRANGE range, const FormatChange& change) {
  if (range.low >= range.high) return;
  SplitAt(range.high);
  SplitAt(range.low);
  // Values that the change does not set are dropped, so that formats which mean the same are equal.
  const _LS_CHARACTERFORMAT format = Merged({}, change.format);
  for (auto span = m_starts.find(range.low); span->first < range.high; ++span) {
    LetterFormat& letters = span->second;
    if (change.fromScratch) letters = {};
    letters = {Merged(format, letters.format), change.font.value_or(letters.font),
               change.style.value_or(letters.style)};
  }
}

void FormatSpans::Insert(int32_t position, int32_t count, const LetterFormat& format) {
  if (count == 0) return;
  SplitAt(position);
  Shift(position, count);
  m_starts[position] = format;
}

void FormatSpans::Erase(_LS_COUNTRANGE range) {
  SplitAt(range.high);
  m_starts.erase(m_starts.lower_bound(range.low), m_starts.find(range.high));
  Shift(range.high, range.low - range.high);
}

void FormatSpans::Shift(int32_t from, int32_t by) {
  std::map<int32_t, LetterFormat> shifted;
  for (const auto& [start, format] : m_starts) {
    shifted.emplace_hint(shifted.end(), start < from ? start : start + by, format);
  }
  m_starts = std::move(shifted);
}

}  // namespace dorvu
