#include "editing/CLineList.h"

#include "Nupa/base/Letters.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "editing/AreaLetters.h"

namespace {

constexpr double kMinInsideShare = 0.5;
// Fragments are one word when their gap is less than the sum of their mean letter widths divided by this.
constexpr int32_t kJoinDivisor = 4;

bool ClosesLine(const _LS_LETTER& letter) { return (letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK)) != 0; }

bool JoinsRow(const CLineRecord& line, std::span<const CLineRecord> row) {
  const auto overlaps = [&line](const CLineRecord& other) { return OverlapsHorizontally(line.box, other.box); };
  return line.box.top <= row.back().box.bottom && std::ranges::none_of(row, overlaps);
}

bool AreClose(const CLineRecord& left, const CLineRecord& right) {
  const auto meanWidth = [](const CLineRecord& line) { return Width(line.box) / line.count; };
  return right.box.left - left.box.right < (meanWidth(left) + meanWidth(right)) / kJoinDivisor;
}

// A word parted at the hyphen that ends `line`, and goes on in the next line, stays one: the hyphen keeps its softness,
// and so does the blank that an edit put behind it. Without it the hyphen would read as a plain one, and the word as
// two. `line` is the last that was appended to `target`.
bool KeepsHyphenSoft(std::span<const _LS_LETTER> line, LetterArray& target) {
  const auto isSoft = [](const _LS_LETTER& letter) { return (letter.makeUp & L_MU_SOFTHYPHEN) != 0; };
  if (line.empty() || !isSoft(line.back())) return false;
  const size_t count = line.size();
  const bool behindHyphen = IsWhitespaceCode(line.back().charCode);
  if (behindHyphen && (count < 2 || !isSoft(line[count - 2]))) return false;
  target.back().makeUp = L_MU_SOFTHYPHEN;
  if (behindHyphen) {
    target.back().charCode = u' ';
    target[target.Count() - 2].makeUp = L_MU_SOFTHYPHEN;
  }
  return true;
}

}  // namespace

bool LiesInRect(const _LS_LETTER& letter, const tagRECT& rect) {
  const double inside = RectSurface(Intersection(letter.Rect(), rect));
  return inside > 0 && inside / RectSurface(letter.Rect()) >= kMinInsideShare;
}

void CLineList::AddLines(_LS_COUNTRANGE range) {
  if (!IsLetterRangeOf(m_letters, range)) return;
  for (int32_t start = range.low; start < range.high;) {
    tagRECT box{};
    int32_t closing = start;
    // A line stops at the end of the range: the letters after it belong to other areas and would be copied twice.
    for (; closing < range.high && !ClosesLine(m_letters[closing]); ++closing) {
      if (LetterHasRect(m_letters[closing])) box = UnionFromZero(box, m_letters[closing].Rect());
    }
    const int32_t last = std::min(closing, range.high - 1);
    InsertByTop({start, last + 1 - start, box, MedianBaseLine(start, std::max(closing - 1, start), last)});
    start = last + 1;
  }
}

void CLineList::AddLinesInRect(_LS_COUNTRANGE range, const tagRECT& clip, const std::set<int32_t>& passOver) {
  if (!IsLetterRangeOf(m_letters, range)) return;
  int32_t firstWithRect = range.low;
  while (firstWithRect < range.high && !LetterHasRect(m_letters[firstWithRect])) ++firstWithRect;

  for (int32_t position = firstWithRect; position < range.high;) {
    if (passOver.contains(position) || !LiesInRect(m_letters[position], clip)) {
      ++position;
      continue;
    }
    CLineRecord line = ReadLineInRect(position, range.high, clip, passOver);
    const int32_t end = position + line.count;
    if (position == firstWithRect) {
      line.first = range.low;
      line.count = end - range.low;
    }
    InsertByTop(line);
    position = end;
  }
}

CLineRecord CLineList::ReadLineInRect(int32_t start, int32_t end, const tagRECT& clip,
                                      const std::set<int32_t>& passOver) {
  tagRECT box = m_letters[start].Rect();
  int32_t lastWithRect = start;
  int32_t next = start + 1;
  // As for lines read by their marks, the line ends with the range, so that no other area's letters come in.
  for (bool closed = false; !closed && next < end; ++next) {
    const _LS_LETTER& letter = m_letters[next];
    if (LetterHasRect(letter)) {
      if (letter.t > LetterBaseLine(m_letters[lastWithRect])) {
        m_letters[next - 1].makeUp |= L_MU_ENDOFLINE;
        break;
      }
      if (passOver.contains(next) || !LiesInRect(letter, clip)) break;
      box = Union(box, letter.Rect());
      lastWithRect = next;
    }
    closed = (letter.makeUp & L_MU_ENDOFLINE) != 0;
  }
  return {start, next - start, box, MedianBaseLine(start, lastWithRect, next < end ? next : lastWithRect)};
}

int32_t CLineList::MedianBaseLine(int32_t first, int32_t second, int32_t third) const {
  const auto [low, high] = std::minmax({LetterBaseLine(m_letters[first]), LetterBaseLine(m_letters[second])});
  return std::clamp(LetterBaseLine(m_letters[third]), low, high);
}

void CLineList::InsertByTop(const CLineRecord& record) {
  const auto top = [](const CLineRecord& line) { return line.box.top; };
  m_lines.insert(std::ranges::lower_bound(m_lines, record.box.top, {}, top), record);
}

void CLineList::AppendRows(LetterArray& target) {
  std::vector<std::span<const CLineRecord>> rows;
  for (std::span<CLineRecord> rest = m_lines; !rest.empty();) {
    size_t length = 1;
    while (length < rest.size() && JoinsRow(rest[length], rest.first(length))) ++length;
    SortRowByLeft(rest.first(length));
    rows.push_back(rest.first(length));
    rest = rest.subspan(length);
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    // The line that comes next among the letters also comes next here: a word parted at the row's end goes on there.
    const CLineRecord& last = rows[row].back();
    const bool runsOn = row + 1 < rows.size() && rows[row + 1].front().first == last.first + last.count;
    AppendRowLetters(rows[row], target, runsOn);
  }
}

void CLineList::SortRowByLeft(std::span<CLineRecord> row) {
  // Lines that start at the same left edge are all kept: dropping one would drop its words.
  std::ranges::stable_sort(row, {}, [](const CLineRecord& line) { return line.box.left; });
}

void CLineList::AppendRowLetters(std::span<const CLineRecord> row, LetterArray& target, bool runsOn) const {
  const CLineRecord* previous = nullptr;
  for (const CLineRecord& line : row) {
    // Only a blank that ended the fragment before is dropped; a letter of a word stays.
    if (previous && AreClose(*previous, line) && IsWhitespaceCode(target.back().charCode)) target.pop_back();
    for (_LS_LETTER letter : m_letters.Slice(line.first, line.first + line.count)) {
      letter.makeUp = 0;
      target.push_back(letter);
    }
    previous = &line;
  }
  if (runsOn && KeepsHyphenSoft(m_letters.Slice(row.back().first, row.back().first + row.back().count), target)) {
    target.back().makeUp |= L_MU_ENDOFLINE;
    return;
  }
  if (!IsWhitespaceCode(target.back().charCode)) target.emplace_back();
  target.back().charCode = u' ';
  target.back().makeUp |= L_MU_ENDOFLINE;
}

void CopyRangeLetters(LetterArray& letters, _LS_COUNTRANGE range, LetterArray& target) {
  CLineList lines(letters);
  lines.AddLines(range);
  lines.AppendRows(target);
}

void CollectLettersInCell(LetterArray& letters, _LS_COUNTRANGE range, LetterArray& target, const tagRECT& cell,
                          const std::set<int32_t>& passOver) {
  CLineList lines(letters);
  lines.AddLinesInRect(range, cell, passOver);
  lines.AppendRows(target);
}
