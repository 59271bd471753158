#pragma once

#include "Tokenizer/Token.h"
#include "dorvu/Types.h"

// A letter of a formatted page as the tokenizer reads it.
inline TokenCell TokenCellOf(const _LS_LETTER& letter) {
  // Every end from a soft line break up to that of a cell.
  constexpr uint32_t kTokenBoundaries = 0x3E;
  const bool endsLine = letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK);

  TokenCell cell{letter.charCode};
  if ((letter.makeUp & kTokenBoundaries) || letter.charCode == u'\t') cell.flags |= TokenCell::kBoundary;
  if (endsLine) cell.flags |= TokenCell::kLineEnd;
  if (endsLine && letter.charCode < u' ') cell.flags |= TokenCell::kIgnored;
  if (letter.suspectLevel != 0) cell.flags |= TokenCell::kSuspect;
  return cell;
}
