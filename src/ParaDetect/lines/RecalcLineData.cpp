/*
 * Works out a line's figures again from the letters in its range. The letters are tallied first,
 * as the smallest space is then capped by the stored average character; the words follow, then the
 * geometry, the room beside the line and last the tab stops. No default run is given, so the
 * line's own runs must supply what the geometry needs.
 */
#include "ParaDetect/lines/RecalcLineData.h"

#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/BuildTabStops.h"
#include "ParaDetect/lines/LetterTally.h"
#include "ParaDetect/lines/LineGeometry.h"
#include "ParaDetect/lines/LineLetters.h"
#include "zontak/Characters.h"

namespace {

// The first word ends at the first space before which the text has a width.
void MeasureWords(NupaLTextLine& line, std::span<const _LS_LETTER> letters) {
  line.FirstWord = line.m_firstWordLetters = 0;
  line.HasPunctEnd = line.HasCapitalStart = false;
  if (letters.empty()) return;

  size_t lastWordLetter = 0;
  // Called at each plain space and once at the end, which closes a word that no space follows.
  // After a width is stored, further calls change nothing.
  const auto closeFirstWord = [&] {
    const int32_t width = letters[lastWordLetter].r - letters.front().l;
    if (line.FirstWord != 0 || width <= 0) return;
    line.FirstWord = width;
    line.m_firstWordLetters = static_cast<int32_t>(lastWordLetter) + 1;
  };
  for (size_t position = 0; position < letters.size(); ++position) {
    if (IsPlainSpace(letters[position])) {
      closeFirstWord();
    } else {
      lastWordLetter = position;
    }
  }
  closeFirstWord();
  // Looks at the last letter that is no plain space, so trailing spaces do not hide a full stop.
  line.HasPunctEnd = IsSentenceMark(letters[lastWordLetter].charCode);
  line.HasCapitalStart = ChrUIsUpper(letters.front().charCode);
}

}  // namespace

void RecalcLineData(NupaLTextLine& line) {
  const std::span<_LS_LETTER> letters = line.m_letters.Slice(line.m_Range.low, line.m_Range.high);
  LetterTally tally;
  for (_LS_LETTER& letter : letters) {
    // Done in the line's own letters and before the words are measured, so that a former tab ends
    // a word as a space does.
    if (letter.charCode == u'\t' || letter.charCode == u'\n') letter.charCode = u' ';
    tally.Add(letter);
  }
  tally.StoreIn(line);
  line.m_MinSpace = std::min(line.m_MinSpace, line.m_AveChar);
  // A line without a gap gets the least coordinate, which lies below any real gap.
  line.MaxSpace = tally.LargestGap().value_or(kMinCoordinate);
  MeasureWords(line, letters);

  CalcExpansions(line, nullptr);
  CalcLetterGeometry(line, nullptr);
  // On its own the line has no drop capital of another line beside it.
  tagRECT dropCapital;
  RefreshLineExtent(line, kFineGrid, dropCapital);
  BuildTabStops(line);
}
