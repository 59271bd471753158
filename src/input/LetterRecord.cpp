/*
 * Turns the flags, character and choices of a recognised letter into the record of the physical
 * page, and looks up font ids without letting an error out.
 */
#include "input/LetterRecord.h"

namespace {

uint32_t MakeUp(const LETTER& letter) {
  uint32_t makeUp = 0;
  if (letter.layout & LETTER::kEndOfLine) makeUp |= L_MU_ENDOFLINE;
  if (letter.layout & LETTER::kEndOfParagraph) makeUp |= L_MU_ENDOFPARA;
  if (letter.layout & LETTER::kEndOfZone) makeUp |= L_MU_ENDOFWORD;
  if (letter.layout & LETTER::kEndOfCell) makeUp |= L_MU_ENDOFZONE;
  if (letter.attributes & LETTER::kBullet) makeUp |= L_MU_BULLET;
  if (letter.attributes & LETTER::kSoftHyphen) makeUp |= L_MU_SOFTHYPHEN;
  return makeUp;
}

// A plain space, like any kind not listed here, has no leader.
_LE_LEADER LeaderOfSpace(const LETTER& space) {
  switch (space.GetSpaceKind()) {
    case LETTER::SpaceKind::DotLeader:
      return L_LEADER_DOTTED;
    case LETTER::SpaceKind::LineLeader:
      return L_LEADER_SINGLE_LINE;
    case LETTER::SpaceKind::HyphenLeader:
      return L_LEADER_HYPHENATED;
    default:
      return L_LEADER_NOT;
  }
}

}  // namespace

_LS_LETTER LetterRecordOf(const LETTER& letter, bool withAlternatives) {
  _LS_LETTER record;
  record.suspectLevel = letter.suspectLevel;
  record.makeUp = MakeUp(letter);
  // A soft hyphen is stored as '-', whatever code the letter has. It also gets no choices below.
  record.charCode = letter.attributes & LETTER::kSoftHyphen ? u'-' : letter.code;
  if (record.charCode == u' ') {
    // A space has no choices, so these two fields hold its leader and its count instead. Readers
    // must check for a space before they take them as an index into the choices.
    record.firstChoiceIdx = LeaderOfSpace(letter);
    record.numOfChoices = letter.SpaceCount();
  } else if (withAlternatives && letter.choiceCount != 0 && !(letter.attributes & LETTER::kSoftHyphen)) {
    record.numOfChoices = letter.choiceCount;
    record.firstChoiceIdx = letter.firstChoice;
  }
  return record;
}

int32_t FontIdOrNone(PFontContext& fonts, const CLetterCont& letters, const LETTER& letter, FontOrigin origin) {
  try {
    // A letter whose font can't be found or made still goes onto the page, with font id 0.
    return fonts.FindOrAddPFont(letters, letter, origin);
  } catch (...) {
    return 0;
  }
}
