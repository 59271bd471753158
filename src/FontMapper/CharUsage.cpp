#include "FontMapper/CharUsage.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "FontMapper/FontMapperData.h"
#include "FontMetrics/FontInfo.h"
#include "Nupa/base/LetterArray.h"
#include "Nupa/physical/NupaPFont.h"
#include "zontak/Characters.h"

namespace {

constexpr char16_t kTypicalIdeograph = 0x4E35;  // stands in for the characters beyond 16 bits
// Type is condensed when more letters than this, and more than this share of them, overlap their neighbour.
constexpr int32_t kMaxChanceOverlaps = 13;
constexpr double kMaxChanceOverlapShare = 0.045;

constexpr bool IsCombiningMark(char16_t code) { return code >= 0x0300 && code <= 0x0362; }
constexpr bool IsSurrogate(char16_t code) { return code >= 0xD800 && code <= 0xDFFF; }

bool LiesOnItsSide(char16_t code, _LE_TEXTDIRECTION direction) {
  return direction == L_TD_VERTICAL ? ChrUIsRotatable(code) : direction > L_TD_VERTICAL;
}

class UsageCounter {
 public:
  // The runs of a font are one sequence: a run that goes on where the last one ended is measured against it.
  void AddRun(std::span<const _LS_LETTER> letters, _LE_TEXTDIRECTION direction) {
    for (const _LS_LETTER& letter : letters) {
      if ((letter.makeUp & L_MU_BULLET) || IsCombiningMark(letter.charCode)) continue;
      if (letter.charCode == u' ' || letter.charCode == 0) {
        m_previousRight.reset();
      } else {
        AddLetter(letter, direction);
      }
    }
  }

  bool IsCondensed() const { return m_overlaps > kMaxChanceOverlaps && m_pairs * kMaxChanceOverlapShare < m_overlaps; }

  // In the order of the codes, without the characters that have no width.
  CharUsageTable Table() const {
    CharUsageTable table;
    table.reserve(m_usage.size());
    for (const auto& [code, entry] : m_usage) {
      if (entry.width != 0) table.emplace_back(code, entry);
    }
    std::ranges::sort(table, {}, &CharUsageTable::value_type::first);
    return table;
  }

 private:
  void AddLetter(const _LS_LETTER& letter, _LE_TEXTDIRECTION direction) {
    const char16_t code = IsSurrogate(letter.charCode) ? kTypicalIdeograph : letter.charCode;
    int32_t width = Width(letter.Rect()), height = Height(letter.Rect());
    if (LiesOnItsSide(code, direction)) {
      std::swap(width, height);
    } else {
      NoteOverlap(letter, direction);
    }
    CharUsage& entry = m_usage[code];
    entry.width += width;
    entry.height += height;
    ++entry.count;
  }

  void NoteOverlap(const _LS_LETTER& letter, _LE_TEXTDIRECTION direction) {
    if (m_previousRight && direction == L_TD_LEFT_TO_RIGHT) {
      ++m_pairs;
      if (letter.l < *m_previousRight) ++m_overlaps;
    }
    // An "f" leans over its neighbour in any type.
    m_previousRight = letter.charCode == u'f' ? std::nullopt : std::optional(letter.r);
  }

  // Summed by hash, a letter at a time; ordered once at the end.
  std::unordered_map<char16_t, CharUsage> m_usage;
  std::optional<int32_t> m_previousRight;
  int32_t m_pairs = 0;
  int32_t m_overlaps = 0;
};

}  // namespace

CharUsageTable CollectCharStatistics(NupaLFont& font, const LetterArray& letters) {
  if (font.m_numOfChoice == 0) return {};
  UsageCounter counter;
  for (const NupaNodePtr& run : font.m_textRuns) {
    counter.AddRun(letters.Slice(run->m_Range.low, run->m_Range.high), run->GetTextDirection());
  }
  if (counter.IsCondensed() && font.m_pFont->m_pFont.extraFlags == 0) font.m_pFont->m_Scale = kCondensedScale;
  return counter.Table();
}

int32_t CountMissingGlyphs(const CharUsageTable& usage, const FontInfo* face) {
  int32_t missing = 0;
  for (const auto& [code, entry] : usage) {
    if (!face || !face->HasGlyph(code)) missing += entry.count;
  }
  return missing;
}
