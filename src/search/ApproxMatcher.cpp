#include "search/ApproxMatcher.h"

#include <algorithm>

#include "morvat/FindText.h"
#include "zontak/Characters.h"

namespace {

constexpr int kWordBits = 64;

// One word of a mask whose bits all move up; `lower` is the word below it.
uint64_t Shifted(uint64_t word, uint64_t lower, int bits = 1) { return word << bits | lower >> (kWordBits - bits); }

}  // namespace

char16_t FoldLower(char16_t letter) { return ChrULower(letter); }
char16_t FoldUpper(char16_t letter) { return ChrUUpper(letter); }
bool IsAccented(char16_t letter) { return ChrUIsAccented(letter); }
char16_t FoldAccent(char16_t letter) { return U2I(letter); }

bool IsWordBoundaryLetter(char16_t letter) { return ChrUIsPunct(letter) || ChrUIsSpace(letter); }

CApproxMatcher::CApproxMatcher(std::u16string_view pattern)
    : m_length(static_cast<int32_t>(pattern.size())), m_noPlaces((pattern.size() + kWordBits - 1) / kWordBits) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    m_unitMasks.try_emplace(pattern[i], m_noPlaces).first->second[i / kWordBits] |= uint64_t{1} << i % kWordBits;
  }
}

CApproxMatcher::Result CApproxMatcher::Step(States& states, char16_t letter) const {
  const auto known = m_unitMasks.find(letter);
  const std::vector<uint64_t>& places = known == m_unitMasks.end() ? m_noPlaces : known->second;

  // The empty prefix, just below bit 0, ends everywhere.
  Word lower{.exact = uint64_t{1} << (kWordBits - 1)};
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Word old = states[i];
    const uint64_t extended = Shifted(old.exact, lower.exact);
    states[i] = {
        .exact = extended & places[i],
        .substituted = (Shifted(old.substituted, lower.substituted) & places[i]) | extended,
        .extra = (Shifted(old.extra, lower.extra) & places[i]) | old.exact,
        // Only a letter before the one just fed can be missing, or every exact hit would be reported a letter early.
        .missing = (Shifted(old.missing, lower.missing) | Shifted(old.exact, lower.exact, 2)) & places[i],
    };
    lower = old;
  }

  const uint64_t accept = uint64_t{1} << (m_length - 1) % kWordBits;
  const Word& last = states.back();
  // Exact first: any letter after an exact hit also ends the pattern with one extra letter, and ranking that first
  // would hide every overlapping exact hit, such as the second "aa" in "aaa".
  if ((last.exact & accept) != 0) return Result::Exact;
  if ((last.extra & accept) != 0) return Result::Extra;
  if ((last.substituted & accept) != 0) return Result::Substituted;
  return (last.missing & accept) != 0 ? Result::Missing : Result::None;
}

CApproxMatcherSet::CApproxMatcherSet(const std::vector<std::u16string>& patterns, int options)
    : m_approximateMode((options & FindApproximate) != 0), m_matchCase((options & FindMatchCase) != 0) {
  for (std::u16string pattern : patterns) {
    for (char16_t& letter : pattern) letter = Folded(letter);
    if ((options & FindBackward) != 0) std::ranges::reverse(pattern);
    m_matchers.emplace_back(pattern);
  }
}

void CApproxMatcherSet::ResetStates(States& states) const {
  states.resize(m_matchers.size());
  for (std::size_t i = 0; i < m_matchers.size(); ++i) m_matchers[i].ResetStates(states[i]);
}

char16_t CApproxMatcherSet::Folded(char16_t letter) const {
  if (!m_approximateMode) return m_matchCase ? letter : FoldLower(letter);
  letter = FoldLower(letter);
  return IsAccented(letter) ? FoldAccent(letter) : letter;
}

std::optional<CApproxMatcherSet::Match> CApproxMatcherSet::Feed(States& states, char16_t letter) const {
  using enum CApproxMatcher::Result;
  letter = Folded(letter);
  std::optional<Match> best;
  for (std::size_t i = 0; i < m_matchers.size(); ++i) {
    const CApproxMatcher::Result result = m_matchers[i].Step(states[i], letter);
    if (result == None || (result != Exact && !m_approximateMode)) continue;
    const Match match{m_matchers[i].Length() + (result == Extra) - (result == Missing), result != Exact};
    if (!best || (match.approximate == best->approximate ? match.length > best->length : best->approximate))
      best = match;
  }
  return best;
}
