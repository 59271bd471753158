#include "core/simple/BlanksOfMarks.h"

#include "Nupa/base/LetterArray.h"
#include "ParaDetect/lines/LineLetters.h"

namespace {

// It ends a line, keeps the box of the blank that it was made of, and follows a letter of the line.
bool IsMadeOfBlank(const LetterArray& letters, int32_t position) {
  if (position == 0 || !EndsLine(letters[position]) || !HasLetterBox(letters[position])) return false;
  const _LS_LETTER& before = letters[position - 1];
  return (before.makeUp & kBeforeInsertedBreak) == 0 && !EndsLine(before) && !IsBreakMark(before);
}

}  // namespace

void GiveBackTheBlanksOfMarks(LetterArray& letters) {
  for (int32_t position = 0; position < letters.Count(); ++position) {
    _LS_LETTER& letter = letters[position];
    if (letter.charCode == u'\t' && HasLetterBox(letter)) {
      letter.charCode = u' ';
    } else if (IsBreakMark(letter) && IsMadeOfBlank(letters, position)) {
      // As line analysis takes the mark back: a paragraph's end parts the words around it.
      if ((letter.makeUp & L_MU_ENDOFPARA) != 0) letter.makeUp &= ~L_MU_SOFTHYPHEN;
      letter.charCode = u' ';
    }
  }
}
