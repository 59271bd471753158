#include "Tokenizer/Finder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Tokenizer/TokenizerReport.h"

namespace {

constexpr DFFailureTexts kFindFailures("Dorvu Error !!!", "Internal Error !!!", "Generic Error !!!");
constexpr DFFailureTexts kActionFailure("Error in matching[i].action  !!!");

// True when the character completes the pattern. One that breaks a match is not tried as the start of the next.
bool Advance(MatchState& match, char16_t character, int32_t position) {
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

// The positions of a list's patterns, by their first characters.
class PatternsByFirstCharacter {
 public:
  explicit PatternsByFirstCharacter(const std::vector<MatchEntry>& patterns) {
    m_positions.reserve(patterns.size());
    m_firsts.reserve(patterns.size());
    // An empty pattern never advances: it is left out.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      if (!patterns[i].pattern.empty()) m_positions.push_back(i);
    }
    const auto firstOf = [&](std::size_t i) { return patterns[i].pattern.front(); };
    std::ranges::sort(m_positions, {}, [&](std::size_t i) { return std::pair(firstOf(i), i); });
    for (const std::size_t i : m_positions) m_firsts += firstOf(i);
    for (std::size_t k = 0; k < m_firsts.size() && m_firsts[k] < kDirect; ++k) {
      Range& range = m_direct[m_firsts[k]];
      if (range.first == range.end) range.first = k;
      range.end = k + 1;
    }
  }

  // The positions of those that start with the character, rising.
  std::span<const std::size_t> With(char16_t character) const {
    const std::span<const std::size_t> positions(m_positions);
    if (character < kDirect) {
      const Range& range = m_direct[character];
      return positions.subspan(range.first, range.end - range.first);
    }
    const auto [first, end] = std::ranges::equal_range(m_firsts, character);
    return positions.subspan(first - m_firsts.begin(), end - first);
  }

 private:
  // The patterns that start with an ASCII character are found without a search.
  static constexpr char16_t kDirect = 128;

  struct Range {
    std::size_t first = 0;
    std::size_t end = 0;
  };

  std::vector<std::size_t> m_positions;  // by first character, and in the list's order among equals
  std::u16string m_firsts;               // the first character of each
  std::array<Range, kDirect> m_direct;   // where those of each ASCII character lie
};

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
    if (position >= Count() || (position != tokenStart && text[position - 1].IsBoundary())) return -1;
    if (text[position].IsIgnored()) continue;
    if (text[position].character != literal.front()) return -1;
    literal.remove_prefix(1);
  }
  return position;
}

int32_t TokenScan::Append(std::unique_ptr<CToken> token) const { return found.emplace_back(std::move(token))->end; }

int32_t TokenScan::Append(TokenList tokens) const {
  int32_t end = 0;
  for (std::unique_ptr<CToken>& token : tokens) end = std::max(end, Append(std::move(token)));
  return end;
}

void KeepIfLongest(TokenList& longest, std::unique_ptr<CToken> token) {
  if (!longest.empty() && longest.back()->end < token->end) longest.clear();
  longest.push_back(std::move(token));
}

std::unique_lock<std::recursive_mutex> CWordsFinder::LockFormats() {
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
  std::vector<MatchState> matching;
  matching.reserve(m_patterns.size());
  for (const MatchEntry& entry : m_patterns) matching.push_back({entry.pattern});

  // A character moves only the patterns under way and those that start with it, so only these are tried: in the
  // order of the list, since the first one that finds a token ends the turn of the others.
  const PatternsByFirstCharacter starting(m_patterns);
  std::vector<std::size_t> underWayRoom(m_patterns.size());
  std::vector<std::size_t> triedRoom(m_patterns.size());
  std::span<const std::size_t> underWay;
  for (int32_t position = 0; position < scan.Count(); ++position) {
    const char16_t character = scan.upper[position].character;
    const std::span<const std::size_t> starts = starting.With(character);
    if (underWay.empty() && starts.empty()) continue;
    const std::span<const std::size_t> tried(triedRoom.begin(),
                                             std::ranges::set_union(underWay, starts, triedRoom.begin()).out);
    for (const std::size_t i : tried) {
      if (!Advance(matching[i], character, position)) continue;
      int32_t end = 0;
      kTokenizerReport.Guard(kActionFailure, [&] { end = m_patterns[i].action(scan, matching[i]); });
      if (end == 0) continue;
      scan.prevEnd = end;
      position = std::max(position, end - 1);
      break;
    }
    const auto isUnderWay = [&](std::size_t i) { return matching[i].progress > 0; };
    underWay = {underWayRoom.begin(), std::ranges::copy_if(tried, underWayRoom.begin(), isUnderWay).out};
  }
}
