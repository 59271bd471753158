/*
 * Scores how far apart two table cells are, where 0 means no difference and the limit means they
 * no longer count as the same. Position, text, direction and background are compared in that
 * order, and a wrong position or too different a text ends the comparison early. Cell text is
 * meant to pass through the normal form first, so that differences in blanks do not count as
 * edits. The escaping serves the trace output alone.
 */
#include "DFormat/tablemerge/TableCellInfo.h"

#include <algorithm>
#include <numeric>

#include "DFormat/tablemerge/MergeStats.h"
#include "Util/ColorDistance.h"

namespace {

constexpr const TraceLog& kTrace = kTableMergeTrace;
constexpr std::u16string_view kBlanks = u"\r\n\t\a ";
constexpr int32_t kMaxLevDistance = 5;
constexpr int32_t kDirectionDistance = 3;
constexpr int32_t kOneBackgroundDistance = 4;
constexpr float kBlackToWhite = 3 * 255;

void DumpCells(const TableCellInfo& a, const TableCellInfo& b) {
  a.Dump(1, "---1:");
  b.Dump(1, "---2:");
}

int32_t BackgroundDistance(const TableCellInfo& a, const TableCellInfo& b) {
  if (a.cellColor == b.cellColor) return 0;
  // A default background gives no colour to measure against, so it costs a fixed 4. That passes
  // alone, but one edit in the text brings the cell to 5.
  if (a.cellColor == L_C_DefBackground || b.cellColor == L_C_DefBackground) {
    kTrace.Line(1, "Color mismatch - background:");
    DumpCells(a, b);
    return kOneBackgroundDistance;
  }
  const double share = static_cast<float>(ColorDistance(a.cellColor, b.cellColor)) / kBlackToWhite;
  // The cast drops the fraction, so slight differences cost nothing: 150 / 765 * 5 is 0.98 and
  // gives 0, while 160 gives 1.
  const auto distance = static_cast<int32_t>(share * TableCellInfo::kMaxCellDistance);
  if (distance != 0) {
    kTrace.Line(1, "Color difference = %d", distance);
    DumpCells(a, b);
  }
  return distance;
}

}  // namespace

int32_t TableCellInfo::Distance(const TableCellInfo& other, int32_t& lev) const {
  lev = 0;
  if (row != other.row || col != other.col) {
    kTrace.Line(1, "cell index mismatch:");
    DumpCells(*this, other);
    return kMaxCellDistance;
  }

  lev = Levenshtein(text, other.text, kMaxLevDistance);
  if (lev != 0) {
    kTrace.Line(1, "Cell[%d, %d] Levenshtein dist = %d:", row, col, lev);
    kTrace.Line(1, "\tText#1[%d]: \"%S\"", text.size(), EscapeForLog(text));
    kTrace.Line(1, "\tText#2[%d]: \"%S\"", other.text.size(), EscapeForLog(other.text));
  }
  if (lev >= kMaxLevDistance) {
    kTrace.Line(1, "Levenshtein too big: %d", lev);
    return kMaxCellDistance;
  }

  // From here the costs add up and may pass the limit. Another direction alone costs 3 and is
  // tolerated; with two edits it makes 5.
  int32_t distance = lev;
  if (dir != other.dir) {
    kTrace.Line(1, "direction mistmatch (%d, %d)", row, col);
    distance += kDirectionDistance;
  }
  return distance + BackgroundDistance(*this, other);
}

void TableCellInfo::Dump(int level, const char* label) const {
  kTrace.Line(level, "%s (%d,%d,%d)[%d,%d] dir:%d, color: 0x%.8x, text: %S", label, cellId.sectionId, cellId.pageId,
              cellId.localId, row, col, dir, cellColor, EscapeForLog(text));
}

std::u16string NormalizeCellText(std::u16string_view text) {
  std::u16string result;
  // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves an empty
  // string.
  for (const char16_t c : text.substr(0, text.find_last_not_of(kBlanks) + 1)) {
    // A line feed inside the text is kept even after a space: "a \t\nb" becomes "a \nb".
    if (c == u'\n' || kBlanks.find(c) == std::u16string_view::npos) {
      result += c;
    } else if (!result.ends_with(u' ')) {
      result += u' ';
    }
  }
  return result;
}

std::u16string EscapeForLog(std::u16string_view text) {
  constexpr std::u16string_view kControls = u"\a\t\n\r";
  constexpr std::u16string_view kLetters = u"atnr";
  std::u16string result;
  for (const char16_t c : text) {
    if (const std::size_t index = kControls.find(c); index != std::u16string_view::npos) {
      result += {u'\\', kLetters[index]};
    } else {
      result += c;
    }
  }
  return result;
}

int32_t Levenshtein(std::u16string_view a, std::u16string_view b, int32_t bound) {
  const auto common = std::ranges::mismatch(a, b).in1 - a.begin();
  a.remove_prefix(common);
  b.remove_prefix(common);

  // From the part of `a` seen so far to each start of `b`.
  std::vector<int32_t> costs(b.size() + 1);
  std::iota(costs.begin(), costs.end(), 0);
  for (const char16_t unit : a) {
    int32_t diagonal = costs[0]++;
    for (std::size_t j = 1; j < costs.size(); ++j) {
      const int32_t substitution = diagonal + (unit != b[j - 1]);
      // Saves the cost of the row above before it is overwritten; the next column needs it as its
      // diagonal.
      diagonal = costs[j];
      costs[j] = std::min({substitution, costs[j] + 1, costs[j - 1] + 1});
    }
    // The smallest cost of a row cannot fall in later rows, so the result is already known to
    // reach the bound, and the last cost is no smaller than that minimum.
    if (std::ranges::min(costs) >= bound) break;
  }
  return costs.back();
}
