/*
 * Runs a set of character patterns over a row of text cells and calls the action of a pattern once
 * it is complete. Actions append tokens to the shared scan and return where the token ends; the
 * search then goes on from there. Matching reads the upper-case cells, while the helpers of the
 * scan read the original ones. A lock common to the finders is held for the whole search.
 */
#include "DFormat/tokenizer/Finder.h"

#include <algorithm>

#include "DFormat/tokenizer/TokenizerReport.h"

namespace {

constexpr DFFailureTexts kFindFailures("Dorvu Error !!!", "Internal Error !!!", "Generic Error !!!");
constexpr DFFailureTexts kActionFailure("Error in matching[i].action  !!!");

// True when the character completes the pattern. One that breaks a match is not tried as the start of the next.
bool Advance(MatchState& match, char16_t character, int32_t position) {
  // An empty pattern has no character to look at, so it is turned away before the index is used.
  if (match.pattern.empty() || match.pattern[match.progress] != character) {
    match.progress = 0;
    return false;
  }
  if (match.progress == 0) match.first = position;
  if (++match.progress < match.pattern.size()) return false;
  match.last = position;
  match.progress = 0;
  return true;
}

}  // namespace

std::u16string TokenScan::TextOf(int32_t first, int32_t end) const {
  std::u16string characters;
  for (int32_t i = first; i < end; ++i) {
    if (!text[i].IsIgnored()) characters += text[i].character;
  }
  return characters;
}

int32_t TokenScan::MatchLiteral(std::u16string_view literal, int32_t position, int32_t tokenStart) const {
  for (; !literal.empty(); ++position) {
    // A boundary on the cell before ends the token, so the literal may not run across it; the
    // start of the token is exempt.
    if (position >= Count() || (position != tokenStart && text[position - 1].IsBoundary())) return -1;
    if (text[position].IsIgnored()) continue;
    if (text[position].character != literal.front()) return -1;
    literal.remove_prefix(1);
  }
  // The position after the last matched cell. With an ignored cell at 5, "ab" from 4 matches cells
  // 4 and 6 and returns 7.
  return position;
}

int32_t TokenScan::Append(std::unique_ptr<CToken> token) const { return found.emplace_back(std::move(token))->end; }

int32_t TokenScan::Append(TokenList tokens) const {
  // An empty list gives 0, which the search loop takes as no token.
  int32_t end = 0;
  for (std::unique_ptr<CToken>& token : tokens) end = std::max(end, Append(std::move(token)));
  return end;
}

void KeepIfLongest(TokenList& longest, std::unique_ptr<CToken> token) {
  if (!longest.empty() && longest.back()->end < token->end) longest.clear();
  longest.push_back(std::move(token));
}

std::unique_lock<std::recursive_mutex> CWordsFinder::LockFormats() {
  // One mutex for the process. It is recursive, so a thread that holds it may lock it again.
  static std::recursive_mutex mutex;
  return std::unique_lock(mutex);
}

void CWordsFinder::AddCharacterPatterns(std::u16string_view characters, const FinderAction& action) {
  for (const char16_t character : characters) m_patterns.push_back({{character}, action});
}

RECERR CWordsFinder::Find(std::span<const TokenCell> upper, std::span<TokenCell> text, const CToken& prototype,
                          TokenList& found) const {
  return kTokenizerReport.Guard(kFindFailures, [&] {
    const auto lock = LockFormats();
    TokenScan scan{upper, text, prototype, found};
    Match(scan);
  });
}

void CWordsFinder::Match(TokenScan& scan) const {
  // Runs parallel to the patterns: the same index gives the progress and its action.
  std::vector<MatchState> matching;
  matching.reserve(m_patterns.size());
  for (const MatchEntry& entry : m_patterns) matching.push_back({entry.pattern});

  for (int32_t position = 0; position < scan.Count(); ++position) {
    for (std::size_t i = 0; i < matching.size(); ++i) {
      if (!Advance(matching[i], scan.upper[position].character, position)) continue;
      int32_t end = 0;
      // The end stays 0 if the action fails before it returns, and the next pattern gets its turn
      // at the same position.
      kTokenizerReport.Guard(kActionFailure, [&] { end = m_patterns[i].action(scan, matching[i]); });
      if (end == 0) continue;
      scan.prevEnd = end;
      // The loop adds one, so an end of 12 continues at 12. The maximum keeps the search from
      // moving backwards when a token ends before the current position.
      position = std::max(position, end - 1);
      break;
    }
  }
}
