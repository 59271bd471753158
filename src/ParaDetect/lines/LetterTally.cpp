/*
 * Takes the letters in line order and remembers the last right edge and whether a space followed
 * it, so a run of spaces counts as one gap, measured between the letters around it.
 */
#include "ParaDetect/lines/LetterTally.h"

#include "ParaDetect/lines/LineLetters.h"
#include "zontak/Characters.h"

namespace {

constexpr int32_t kDefaultLetterWidth = 24;  // twips

}  // namespace

void LetterTally::Add(const _LS_LETTER& letter) {
  const bool isFirst = !std::exchange(m_started, true);
  if (IsPlainSpace(letter)) {
    // A space that opens the line starts no gap.
    m_afterSpace |= !isFirst;
    return;
  }
  if (IsInkedLetter(letter)) {
    m_widthSum += letter.r - letter.l;
    ++m_inkedCount;
    if (ChrUIsAlpha(letter.charCode)) ++m_alphaCount;
  }
  if (m_afterSpace && m_previousRight != 0) {
    AddGap(letter.l - m_previousRight);
    m_afterSpace = false;
  }
  m_previousRight = letter.r;
  m_hasWordLetter = true;
}

void LetterTally::AddGap(int32_t gap) {
  if (gap <= 0) return;
  m_smallestGap = std::min(m_smallestGap.value_or(gap), gap);
  m_largestGap = std::max(m_largestGap.value_or(gap), gap);
}

void LetterTally::StoreIn(NupaLTextLine& line) const {
  line.m_letterCount = m_inkedCount;
  line.m_alphaCount = m_alphaCount;
  // The default width also avoids dividing by zero in a line without inked letters.
  line.m_AveChar = m_inkedCount == 0 ? kDefaultLetterWidth : m_widthSum / m_inkedCount;
  line.m_MinSpace = m_smallestGap.value_or(0);
}
