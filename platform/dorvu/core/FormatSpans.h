// The character format, font and style of every letter of a page, kept as the places where they change.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "dorvu/Types.h"

namespace dorvu {

struct LetterFormat {
  _LS_CHARACTERFORMAT format;
  LS_OBJID font;
  LS_OBJID style;

  bool operator==(const LetterFormat&) const = default;
  void Fields(auto& archive) { archive(format, font, style); }
};

// What to change; the rest stays.
struct FormatChange {
  _LS_CHARACTERFORMAT format;
  std::optional<LS_OBJID> font;
  std::optional<LS_OBJID> style;
  bool fromScratch = false;  // nothing stays
};

class FormatSpans {
 public:
  LetterFormat At(int32_t position) const;
  // The first position behind this one where the format may differ; INT32_MAX if there is none.
  int32_t EndOfSpan(int32_t position) const;

  void Apply(_LS_COUNTRANGE range, const FormatChange& change);
  void Insert(int32_t position, int32_t count, const LetterFormat& format);
  void Erase(_LS_COUNTRANGE range);

  // Files keep the spans as a map from start to format.
  void Fields(auto& archive) {
    std::map<int32_t, LetterFormat> starts;
    for (const Span& span : m_spans) starts.emplace_hint(starts.end(), span.start, span.format);
    archive(starts);
    m_spans.clear();
    for (const auto& [start, format] : starts) m_spans.push_back({start, format});
  }

 private:
  struct Span {
    int32_t start = 0;
    LetterFormat format;  // up to the next start
  };

  // The first span that starts behind the position.
  std::vector<Span>::const_iterator After(int32_t position) const;
  // The span that starts at the position, or the first behind it.
  std::vector<Span>::iterator From(int32_t position);
  void SplitAt(int32_t position);
  // Moves the starts from `from` on. The callers never move one onto or past another.
  void Shift(int32_t from, int32_t by);

  std::vector<Span> m_spans;  // by start, each start once
};

}  // namespace dorvu
