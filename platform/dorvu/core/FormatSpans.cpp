#include "dorvu/core/FormatSpans.h"

#include <algorithm>

#include "dorvu/core/Formats.h"

namespace dorvu {

LetterFormat FormatSpans::At(int32_t position) const {
  const auto next = After(position);
  return next == m_spans.begin() ? LetterFormat() : std::prev(next)->format;
}

int32_t FormatSpans::EndOfSpan(int32_t position) const {
  const auto next = After(position);
  return next == m_spans.end() ? INT32_MAX : next->start;
}

void FormatSpans::Apply(_LS_COUNTRANGE range, const FormatChange& change) {
  if (range.low >= range.high) return;
  SplitAt(range.high);
  SplitAt(range.low);
  // Values that the change does not set are dropped, so that formats which mean the same are equal.
  const _LS_CHARACTERFORMAT format = Merged({}, change.format);
  for (auto span = From(range.low); span->start < range.high; ++span) {
    LetterFormat& letters = span->format;
    if (change.fromScratch) letters = {};
    letters = {Merged(format, letters.format), change.font.value_or(letters.font),
               change.style.value_or(letters.style)};
  }
}

void FormatSpans::Insert(int32_t position, int32_t count, const LetterFormat& format) {
  if (count == 0) return;
  SplitAt(position);
  Shift(position, count);
  const auto span = From(position);
  if (span != m_spans.end() && span->start == position) {
    span->format = format;
  } else {
    m_spans.insert(span, {position, format});
  }
}

void FormatSpans::Erase(_LS_COUNTRANGE range) {
  SplitAt(range.high);
  m_spans.erase(From(range.low), From(range.high));
  Shift(range.high, range.low - range.high);
}

std::vector<FormatSpans::Span>::const_iterator FormatSpans::After(int32_t position) const {
  return std::ranges::upper_bound(m_spans, position, {}, &Span::start);
}

std::vector<FormatSpans::Span>::iterator FormatSpans::From(int32_t position) {
  return std::ranges::lower_bound(m_spans, position, {}, &Span::start);
}

void FormatSpans::SplitAt(int32_t position) {
  const auto span = From(position);
  if (span != m_spans.end() && span->start == position) return;
  m_spans.insert(span, {position, At(position)});
}

void FormatSpans::Shift(int32_t from, int32_t by) {
  for (auto span = From(from); span != m_spans.end(); ++span) span->start += by;
}

}  // namespace dorvu
