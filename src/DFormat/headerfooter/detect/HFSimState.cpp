/*
 * Walks two texts side by side and tallies matches and errors. Compare alternates two moves:
 * PassMatches runs through equal units, whitespace and numbers, and BestResync finds the cheapest
 * skip over a difference. The positions in the two sides stay put between calls, so a later
 * Compare goes on from there. AddRemaining charges whatever the positions have not reached, so it
 * belongs after the last Compare.
 */
#include "DFormat/headerfooter/detect/HFSimState.h"

#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"
#include "Nupa/base/Letters.h"
#include "zontak/Characters.h"

namespace {

constexpr int32_t kMaxStringDist = 4;
constexpr int32_t kMaxSkip = 3;
// Larger than both limits in Compare, 4 for a step and 8 for a resync, so one skipped digit is
// enough to fail.
constexpr int32_t kDigitPenalty = 1000;
constexpr char16_t kBeyondEnd = u'~';
constexpr int kStopLevel = 10;

char16_t UnitAt(std::u16string_view text, std::size_t index) { return index < text.size() ? text[index] : kBeyondEnd; }
char16_t Peek(const HFSimSide& side, int32_t ahead = 0) { return UnitAt(side.maskedText, side.pos + ahead); }

// Lets masked text match unmasked: with "7" under the mask, the unit equals a plain "7" on the
// other side. Both texts of a side must share their indices.
bool Hides(const HFSimSide& side, int32_t ahead, char16_t digit) {
  return Peek(side, ahead) == kMaskedDigit && UnitAt(side.numText, side.pos + ahead) == digit;
}

bool UnitsMatch(const HFSimSide& side1, int32_t ahead1, const HFSimSide& side2, int32_t ahead2) {
  const char16_t a = Peek(side1, ahead1);
  const char16_t b = Peek(side2, ahead2);
  return a == b || Hides(side1, ahead1, b) || Hides(side2, ahead2, a);
}

bool SkipWhitespaceOf(HFSimSide& side) {
  const int32_t start = side.pos;
  while (IsWhitespaceCode(Peek(side)) || Peek(side) == u'\a') ++side.pos;
  return side.pos != start;
}

// After a match run that ended in a masked number: counts it, and passes what is left of it.
bool PassNumber(HFSimSide& side, char16_t lastMatched, int32_t& count) {
  if (lastMatched != kMaskedDigit) return false;
  ++count;
  while (Peek(side) == kMaskedDigit) ++side.pos;
  return true;
}

// For leaving the next `count` units unmatched.
int32_t SkipCost(const HFSimSide& side, int32_t count) {
  return count + (std::ranges::any_of(side.maskedText.substr(side.pos, count), ChrUIsDigit) ? kDigitPenalty : 0);
}

struct Resync {
  int32_t skip1 = 0;
  int32_t skip2 = 0;
  int32_t error = INT32_MAX;
};

// The skips after which the next few units agree best.
Resync BestResync(const HFSimSide& side1, const HFSimSide& side2) {
  Resync best;
  for (int32_t skip1 = 0; skip1 <= std::min(kMaxSkip, side1.Remaining()); ++skip1) {
    // Skipping nothing on both sides is left out, since Compare would then not advance.
    for (int32_t skip2 = skip1 == 0 ? 1 : 0; skip2 <= std::min(kMaxSkip, side2.Remaining()); ++skip2) {
      int32_t error = SkipCost(side1, skip1) + SkipCost(side2, skip2);
      const int32_t window = std::min({side1.Remaining() - skip1, side2.Remaining() - skip2, kMaxStringDist});
      for (int32_t k = 0; k < window; ++k) error += !UnitsMatch(side1, skip1 + k, side2, skip2 + k);
      // Ties keep the pair tried first. For "abcd" against "xbcd", skipping one unit on each side
      // costs 2 and the three left agree, so 2 beats the 4 of skipping on one side only.
      if (error < best.error) best = {skip1, skip2, error};
    }
  }
  return best;
}

}  // namespace

std::string SideToString(const HFSimSide& side) {
  return StrFormat("%s[%d/%d]", ObjIdToString(side.paraId), side.pos, side.maskedText.size());
}

bool HFSimState::SkipWhitespace() {
  const bool skipped = SkipWhitespaceOf(m_side1);
  // The call comes first, so that || cannot leave side 2 unskipped.
  return SkipWhitespaceOf(m_side2) || skipped;
}

// Up to a real difference or the end of a side. A masked number and the unit behind it are one match together.
int32_t HFSimState::PassMatches() {
  int32_t matches = 0;
  for (bool advanced = true; advanced;) {
    char16_t last1 = 0;
    char16_t last2 = 0;
    for (; !m_side1.AtEnd() && !m_side2.AtEnd() && UnitsMatch(m_side1, 0, m_side2, 0); ++m_side1.pos, ++m_side2.pos) {
      if (last1 != kMaskedDigit) ++matches;
      last1 = Peek(m_side1);
      last2 = Peek(m_side2);
    }
    advanced = SkipWhitespace();
    // The |= keeps both sides going: for masked 12 against masked 7, the first digits match and
    // side 1 still has one to pass.
    advanced |= PassNumber(m_side1, last1, m_numCnt1);
    advanced |= PassNumber(m_side2, last2, m_numCnt2);
  }
  return matches;
}

HFSimState::Step HFSimState::Compare() {
  Step step;
  for (SkipWhitespace(); !m_side1.AtEnd() && !m_side2.AtEnd(); SkipWhitespace()) {
    step.lastMatches += PassMatches();
    if (m_side1.AtEnd() || m_side2.AtEnd()) break;
    if (ChrUIsDigit(Peek(m_side1)) || ChrUIsDigit(Peek(m_side2))) {
      LogSimState(kStopLevel, "@STOP2: num chars do not match:");
      step.errDelta += kDigitPenalty;
      break;
    }
    const Resync resync = BestResync(m_side1, m_side2);
    if (resync.error > 2 * kMaxStringDist) {
      kHFTrace.Line(kStopLevel, "minErr: %d > maxStringDist: %d", resync.error, kMaxStringDist);
      LogSimState(kStopLevel, "@STOP1:");
      // Leaves m_errCnt and m_matchCnt without this step, though the positions may have moved;
      // succeeded is still false.
      return step;
    }
    // A replaced unit is skipped on both sides but counts once: skips of 1 and 1 add 1.
    step.errDelta += std::max(resync.skip1, resync.skip2);
    m_side1.pos += resync.skip1;
    m_side2.pos += resync.skip2;
  }
  m_errCnt += step.errDelta;
  m_matchCnt += step.lastMatches;
  // Judged by this step alone, not by the totals: 3 errors pass, 4 fail.
  step.succeeded = step.errDelta < kMaxStringDist;
  return step;
}

void HFSimState::AddRemaining() {
  // A rest of "No. 3" costs 5 units plus 1000 for the digit; whitespace inside the rest counts
  // here.
  const int32_t rest1 = SkipCost(m_side1, m_side1.Remaining());
  const int32_t rest2 = SkipCost(m_side2, m_side2.Remaining());
  if (rest1 != 0 || rest2 != 0) kHFTrace.Line(2, "remaining#1: %d, remaining#2: %d", rest1, rest2);
  m_errCnt += rest1 + rest2;
}

int32_t HFSimState::CheckNumberTokens() const {
  if (m_numCnt1 != m_numCnt2) {
    kHFTrace.Line(2, "WARNING: number tokens mismatch %d/%d", m_numCnt1, m_numCnt2);
    LogDefault(2);
  }
  // The counts differ when a masked number met plain digits, as only the masked side counts it: 1
  // and 0 give 1.
  return std::max(m_numCnt1, m_numCnt2);
}

void HFSimState::LogSimState(int level, const char* title, bool endLine) const {
  if (!kHFTrace.IsOn(level)) return;
  kHFTrace.Piece(level, "%s (\"%lc\" vs \"%lc\") | %s vs %s", title, Peek(m_side1), Peek(m_side2),
                 SideToString(m_side1), SideToString(m_side2));
  if (endLine) kHFTrace.Line(level, "");
}
