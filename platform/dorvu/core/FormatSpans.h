// The character format, font and style of every letter of a page, kept as the places where they change.
#pragma once

#include <map>
#include <optional>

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

  void Fields(auto& archive) { archive(m_starts); }

 private:
  void SplitAt(int32_t position) { m_starts.try_emplace(position, At(position)); }
  void Shift(int32_t from, int32_t by);

  std::map<int32_t, LetterFormat> m_starts;  // each holds up to the next
};

}  // namespace dorvu
