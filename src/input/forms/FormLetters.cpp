#include "input/forms/FormLetters.h"

#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "input/LetterRecord.h"
#include "zontak/CLetterCont.h"

namespace {

constexpr int32_t kWidthPerGap = 10;  // the gaps take a tenth of the width

_LS_LETTER LineEndAfter(_LS_LETTER letter) {
  letter.charCode = u' ';
  letter.l = letter.r;
  letter.numOfChoices = 0;
  letter.firstChoiceIdx = 0;
  letter.makeUp = L_MU_ENDOFLINE;
  return letter;
}

bool LiesWithin(_LS_COUNTRANGE range, _LS_COUNTRANGE outer) {
  return outer.low <= range.low && range.high <= outer.high;
}

_LS_COUNTRANGE Shifted(_LS_COUNTRANGE range, _LS_COUNTRANGE block, int32_t position) {
  const bool forward = position >= block.high;
  const int32_t length = block.high - block.low;
  int32_t shift = 0;
  if (LiesWithin(range, forward ? _LS_COUNTRANGE{block.high, position} : _LS_COUNTRANGE{position, block.low})) {
    shift = forward ? -length : length;
  } else if (LiesWithin(range, block)) {
    shift = position - (forward ? block.high : block.low);
  }
  return {range.low + shift, range.high + shift};
}

}  // namespace

_LS_LETTER FormLetterWriter::ToRecord(const LETTER& letter) {
  _LS_LETTER record = LetterRecordOf(letter, /*withAlternatives=*/false);
  record.SetRect(m_resolution.ToTwips(letter.Box()));
  record.baseLine = static_cast<int16_t>(m_resolution.Y(letter.baseLine - letter.y));
  record.pFontLocalId = FontIdOrNone(m_fonts, m_source, letter, FontOrigin::Form);
  return record;
}

_LS_COUNTRANGE FormLetterWriter::AppendFormLetters(_LS_COUNTRANGE range, bool trailingSpace) {
  const std::span<const LETTER> letters = m_source.GetText();
  if (letters.empty()) return kNoFormLetters;
  const int32_t available = static_cast<int32_t>(letters.size());
  const _LS_COUNTRANGE source = range == kNoFormLetters ? _LS_COUNTRANGE{0, available} : range;
  // A single unset end would have letters read before the first one.
  if (source.high > available || source.low < 0) return kNoFormLetters;

  const int32_t start = m_target.Count();
  const int32_t length = source.high - source.low;
  const int32_t made = length + (trailingSpace ? 1 : 0);
  // A range that ends before it begins makes nothing.
  if (made < 1) return {start, start + made};
  for (const LETTER& letter : letters.subspan(source.low, std::max(length, 0))) m_target.push_back(ToRecord(letter));
  if (trailingSpace) {
    // A line of no letters still gets its space: a blank one, placed with the line.
    m_target.push_back(LineEndAfter(length > 0 ? m_target.back() : _LS_LETTER{}));
  } else {
    // Without its space the line still ends here, or it would run on into the next field's letters and its text
    // would be placed in that field's area.
    m_target.back().makeUp |= L_MU_ENDOFLINE;
  }
  return {start, start + made};
}

_LS_COUNTRANGE FormLetterWriter::AppendSyntheticLetters(const LETTER& letter, int32_t count) {
  const int32_t start = m_target.Count();
  _LS_LETTER record = ToRecord(letter);
  for (int32_t i = 0; i < count; ++i) {
    m_target.push_back(record);
    record.SetRect(Translated(record.Rect(), Width(record.Rect()), 0));
  }
  return {start, m_target.Count()};
}

void SpreadLetters(LetterArray& letters, _LS_COUNTRANGE range, const tagRECT& box) {
  const std::span<_LS_LETTER> spread = letters.Slice(range.low, range.high);
  const int64_t count = std::ssize(spread);
  const auto edge = [&](int64_t index) {
    return static_cast<int32_t>((count * box.left + index * Width(box)) / count);
  };
  for (int64_t i = 0; i < count; ++i) {
    const auto gap = static_cast<int32_t>(Width(box) / kWidthPerGap / count);
    spread[i].SetRect({edge(i), box.top, edge(i + 1) - gap, box.bottom});
  }
}

void MoveLastLetters(NupaPageHeader& page, int32_t first, int32_t position) {
  LetterArray& letters = page.m_physPage->m_letterArray;
  if (position < 0 || position >= first) return;
  std::rotate(letters.begin() + position, letters.begin() + first, letters.end());
  ShiftTextRanges(page, {first, letters.Count()}, position);
}

void ShiftTextRanges(NupaNode& node, _LS_COUNTRANGE block, int32_t position) {
  if (block.low == block.high) return;
  // The range of a hyperlink holds its number and its length, not positions.
  const bool holdsPositions = node.m_Range.low != -1 && node.m_Range.high != -1 && !node.Is(NodeType::CrossRef);
  if (holdsPositions) node.m_Range = Shifted(node.m_Range, block, position);
  for (const NupaNodePtr& child : node.m_list) ShiftTextRanges(*child, block, position);
}
