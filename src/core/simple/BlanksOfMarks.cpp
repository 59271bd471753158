#include "core/simple/BlanksOfMarks.h"

#include <algorithm>
#include <vector>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/lines/LineLetters.h"

namespace {

// It ends a line, keeps the box of the blank that it was made of, and follows a letter of the line.
bool IsMadeOfBlank(const LetterArray& letters, int32_t position) {
  if (position == 0 || !EndsLine(letters[position]) || !HasLetterBox(letters[position])) return false;
  const _LS_LETTER& before = letters[position - 1];
  return (before.makeUp & kBeforeInsertedBreak) == 0 && !EndsLine(before) && !IsBreakMark(before);
}

// A mark that ends a line and was put behind a letter with no blank behind it, taking over the letter's line end, which
// this layout takes back as line analysis does when it lays a page out anew: a line break, or a paragraph's end behind
// a hyphen whose word went on in the letters behind it.
bool IsMarkTakenBackBehindLetter(const LetterArray& letters, int32_t position) {
  const _LS_LETTER& mark = letters[position];
  return position > 0 && EndsLine(mark) && TakesBackMarkBehind(letters[position - 1], mark, true);
}

std::vector<_LS_COUNTRANGE> LettersOfForms(const NupaPhysPage& page) {
  std::vector<_LS_COUNTRANGE> ranges;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(page)) {
    if (zone->m_zoneType == L_ZONE_FORM) ranges.push_back(zone->m_Range);
  }
  return ranges;
}

// The letters that stood in front of the position go, and a range keeps the letters that it held.
class RangeNarrower {
 public:
  explicit RangeNarrower(const std::vector<int32_t>& removed) : m_removed(removed) {}

  void Narrow(NupaNode& node) const {
    _LS_COUNTRANGE& range = node.m_Range;
    if (range.low >= 0 && range.high >= range.low) {
      range.high -= RemovedBefore(range.high);
      range.low -= RemovedBefore(range.low);
    }
    for (const NupaNodePtr& child : node.m_list) Narrow(*child);
  }

 private:
  int32_t RemovedBefore(int32_t position) const {
    return static_cast<int32_t>(std::ranges::lower_bound(m_removed, position) - m_removed.begin());
  }

  const std::vector<int32_t>& m_removed;
};

void RemoveLetters(NupaPhysPage& page, const std::vector<int32_t>& removed) {
  if (removed.empty()) return;
  LetterArray& letters = page.m_letterArray;
  LetterArray kept;
  kept.reserve(letters.size() - removed.size());
  int32_t copied = 0;
  for (const int32_t position : removed) {
    kept.Append(letters.Slice(copied, position));
    copied = position + 1;
  }
  kept.Append(letters.Slice(copied, letters.Count()));
  letters = std::move(kept);
  RangeNarrower(removed).Narrow(page);
}

}  // namespace

void GiveBackTheBlanksOfMarks(NupaPhysPage& page) {
  LetterArray& letters = page.m_letterArray;
  const std::vector<_LS_COUNTRANGE> forms = LettersOfForms(page);
  const auto inForm = [&](int32_t position) {
    return std::ranges::any_of(
        forms, [&](const _LS_COUNTRANGE& form) { return form.low <= position && position < form.high; });
  };
  std::vector<int32_t> marksBehindLetters;
  for (int32_t position = 0; position < letters.Count(); ++position) {
    _LS_LETTER& letter = letters[position];
    if (inForm(position)) continue;
    if (letter.charCode == u'\t' && HasLetterBox(letter)) {
      letter.charCode = u' ';
    } else if (IsBreakMark(letter) && IsMarkTakenBackBehindLetter(letters, position)) {
      // As line analysis takes it back; the end of a table cell's letters stays where they end.
      _LS_LETTER& before = letters[position - 1];
      GiveBackLineEnd(before, letter);
      before.makeUp |= letter.makeUp & L_MU_ENDOFZONE;
      marksBehindLetters.push_back(position);
    } else if (IsBreakMark(letter) && IsMadeOfBlank(letters, position)) {
      // As line analysis takes the mark back: a paragraph's end parts the words around it.
      if ((letter.makeUp & L_MU_ENDOFPARA) != 0) letter.makeUp &= ~L_MU_SOFTHYPHEN;
      letter.charCode = u' ';
    }
  }
  RemoveLetters(page, marksBehindLetters);
}
