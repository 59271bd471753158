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

std::vector<_LS_COUNTRANGE> LettersOfForms(const NupaPhysPage& page) {
  std::vector<_LS_COUNTRANGE> ranges;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(page)) {
    if (zone->m_zoneType == L_ZONE_FORM) ranges.push_back(zone->m_Range);
  }
  return ranges;
}

}  // namespace

void GiveBackTheBlanksOfMarks(NupaPhysPage& page) {
  LetterArray& letters = page.m_letterArray;
  const std::vector<_LS_COUNTRANGE> forms = LettersOfForms(page);
  const auto inForm = [&](int32_t position) {
    return std::ranges::any_of(
        forms, [&](const _LS_COUNTRANGE& form) { return form.low <= position && position < form.high; });
  };
  for (int32_t position = 0; position < letters.Count(); ++position) {
    _LS_LETTER& letter = letters[position];
    if (inForm(position)) continue;
    if (letter.charCode == u'\t' && HasLetterBox(letter)) {
      letter.charCode = u' ';
    } else if (IsBreakMark(letter) && IsMadeOfBlank(letters, position)) {
      // As line analysis takes the mark back: a paragraph's end parts the words around it.
      if ((letter.makeUp & L_MU_ENDOFPARA) != 0) letter.makeUp &= ~L_MU_SOFTHYPHEN;
      letter.charCode = u' ';
    }
  }
}
