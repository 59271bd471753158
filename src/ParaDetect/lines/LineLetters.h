// Edits the letters of a text line. The ranges of its runs and its word information follow the letters.
#pragma once

#include <span>
#include <vector>

#include "Nupa/logical/NupaLTextLine.h"

// On the letter before a break that was put behind it, in place of the marks below it that the break has taken over.
inline constexpr uint32_t kBeforeInsertedBreak = 0x100;
// Beside it, on the hyphen before a paragraph's end that was put behind it: the letters behind the end are those of the
// line that the hyphen's word went on in, as the page's lines came. A run that lays the page out anew and joins the two
// paragraphs joins the word again.
inline constexpr uint32_t kWordGoesOnBehindEnd = 0x200;

constexpr bool HasLetterBox(const _LS_LETTER& letter) { return letter.Rect() != tagRECT{}; }
constexpr bool EndsLine(const _LS_LETTER& letter) { return (letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK)) != 0; }
// The line feed of a paragraph's end or the carriage return of a soft break, as a page that was formatted before holds
// them.
constexpr bool IsBreakMark(const _LS_LETTER& letter) { return letter.charCode == u'\n' || letter.charCode == u'\r'; }
// A break put behind a letter took over its line end, and a hyphen's softness with it: a hyphen ends a line without a
// space only when its word goes on in the next line. The letter gets them back and ends the line as it did before.
constexpr void GiveBackLineEnd(_LS_LETTER& letter, const _LS_LETTER& mark) {
  letter.makeUp &= ~(kBeforeInsertedBreak | kWordGoesOnBehindEnd);
  letter.makeUp |= mark.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK);
  if (!EndsLine(letter)) letter.makeUp |= L_MU_ENDOFLINE;
  if (letter.charCode == u'-') letter.makeUp |= L_MU_SOFTHYPHEN;
}
// Whether the break mark was put behind the letter and is taken back, the letter ending its line again: a line break
// always; a paragraph's end only by a run that lays the page out anew, and only where the hyphen's word went on behind
// it. Elsewhere the letters behind a paragraph's end are another paragraph's, such as a side note's, and the mark
// parts them from the hyphen as a blank.
constexpr bool TakesBackMarkBehind(const _LS_LETTER& letter, const _LS_LETTER& mark, bool laysOutAnew) {
  if ((letter.makeUp & kBeforeInsertedBreak) == 0) return false;
  return (mark.makeUp & L_MU_ENDOFPARA) == 0 || (laysOutAnew && (letter.makeUp & kWordGoesOnBehindEnd) != 0);
}
// A space that stands for a row of dots or the like.
constexpr bool IsLeaderSpace(const _LS_LETTER& letter) { return letter.charCode == u' ' && letter.firstChoiceIdx != 0; }
constexpr bool IsPlainSpace(const _LS_LETTER& letter) { return letter.charCode == u' ' && letter.firstChoiceIdx == 0; }
constexpr bool IsInkedLetter(const _LS_LETTER& letter) { return letter.charCode != u' ' && HasLetterBox(letter); }
constexpr bool IsSentenceMark(char16_t code) { return code == u'.' || code == u'!' || code == u'?'; }
// A hyphen marked soft: its word goes on behind the line's end.
constexpr bool IsSoftHyphen(const _LS_LETTER& letter) {
  return letter.charCode == u'-' && (letter.makeUp & L_MU_SOFTHYPHEN) != 0;
}
// Letters that end in a soft hyphen: the word that they end goes on behind them.
constexpr bool EndsInSoftHyphen(std::span<const _LS_LETTER> letters) {
  return !letters.empty() && IsSoftHyphen(letters.back());
}

// A letter without box or font.
constexpr _LS_LETTER BareLetter(char16_t code, uint32_t makeUp = 0) {
  _LS_LETTER letter;
  letter.charCode = code;
  letter.makeUp = makeUp;
  return letter;
}

// A position beyond the end appends. A run that ends at the position takes the letter in.
void InsertLetter(NupaLTextLine& line, _LS_LETTER letter, int32_t position);
// A position without a letter changes nothing. A run that is left empty goes.
void RemoveLetter(NupaLTextLine& line, int32_t position);
void RemoveLetterRange(NupaLTextLine& line, int32_t first, int32_t last);

// The run that holds the letter, or else the fallback.
NupaNodePtr FindRunAt(const NupaLTextLine& line, int32_t position, const NupaNodePtr& fallback = nullptr);
// The run that FindRunAt finds for each letter of the line, in one walk over the runs; null where it would give a
// fallback that is no run.
std::vector<const NupaTextRun*> RunsByLetter(const NupaLTextLine& line, const NupaNodePtr& fallback);

// Sets `m_NumDropped` when the letters start in one of the fonts.
void CountDroppedLetters(NupaLTextLine& line, std::span<const _LS_LETTER> letters, const NodeList& dropFonts);

bool StartsInLowerCase(const NupaLTextLine& line);
// Its last letter is the stop, or the one before it is, as when a space follows.
bool EndsWithStop(const NupaLTextLine& line, char16_t stop);
// A Latin or an ideographic one.
bool EndsWithFullStop(const NupaLTextLine& line);

inline constexpr char16_t kIdeographicFullStop = 0x3002;
