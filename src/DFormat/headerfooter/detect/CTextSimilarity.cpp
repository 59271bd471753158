/*
 * Judges whether two texts are nearly equal by a depth-first search for a way to edit one into the
 * other. Both texts are first mapped character by character; then the search skips what they
 * share, tries the edits of a table at each mismatch, cheapest first, and steps back when none
 * fits. The first complete way decides, even if a cheaper one exists. A separate word-by-word test
 * finds redaction bars that stand where the other text has letters.
 */
#include "DFormat/headerfooter/detect/CTextSimilarity.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "search/RedactItems.h"
#include "zontak/Characters.h"

namespace {

// A redaction gives a word at least two bars.
constexpr std::size_t kFewestBars = 2;

struct Edit {
  std::size_t fromA;
  std::size_t fromB;
  std::size_t cost;
};

// By rising cost.
constexpr Edit kEdits[] = {{1, 0, 1}, {0, 1, 2},  {1, 1, 3},  {2, 0, 4},  {0, 2, 5},  {2, 1, 6},  {1, 2, 6}, {2, 2, 8},
                           {3, 0, 9}, {0, 3, 10}, {3, 1, 11}, {1, 3, 11}, {3, 2, 14}, {2, 3, 14}, {3, 3, 15}};
// Added when an edit starts at a digit in both texts, so that different numbers seldom pass for
// recognition errors: "Chapter 1" against "Chapter 2" costs 3 + 8 = 11, while the bound is 9 / 2 =
// 4.
constexpr std::size_t kDigitMismatchCost = 8;
constexpr std::size_t kMinBacktracks = 10;
constexpr std::size_t kMaxBacktracks = 100'000;

// What is left of both texts at one point of the search.
struct Position {
  bool IsAtMismatch() const { return !a.empty() && !b.empty(); }

  // False when there is none.
  bool SkipCommonStart() {
    const std::size_t length = std::ranges::mismatch(a, b).in1 - a.begin();
    a.remove_prefix(length);
    b.remove_prefix(length);
    return length > 0;
  }

  std::u16string_view a;
  std::u16string_view b;
  std::size_t cost = 0;
  const Edit* nextEdit = kEdits;
};

// With one text used up: the cost of the whole way, or nothing when no single edit takes the rest of the other.
std::optional<std::size_t> FinalCost(const Position& at) {
  if (at.a.empty() && at.b.empty()) return at.cost;
  for (const Edit& edit : kEdits) {
    if (edit.fromA == at.a.size() && edit.fromB == at.b.size()) return at.cost + edit.cost;
  }
  return std::nullopt;
}

// An edit has to lead to equal characters, or to the end of both texts.
std::optional<Position> Apply(const Edit& edit, const Position& at) {
  if (edit.fromA > at.a.size() || edit.fromB > at.b.size()) return std::nullopt;
  // Reading the first characters needs both texts to be non-empty, so `Compute` calls this at a
  // mismatch only.
  const bool betweenDigits = ChrUIsDigit(at.a.front()) && ChrUIsDigit(at.b.front());
  Position next{at.a.substr(edit.fromA), at.b.substr(edit.fromB),
                at.cost + edit.cost + (betweenDigits ? kDigitMismatchCost : 0)};
  if (next.SkipCommonStart() || (next.a.empty() && next.b.empty())) return next;
  return std::nullopt;
}

std::u16string Mapped(std::u16string_view text, HFCharMapper mapper) {
  std::u16string result;
  for (const char16_t c : text) {
    if (const char16_t replacement = mapper(c)) result += replacement;
  }
  return result;
}

}  // namespace

char16_t IdentityCharMapper(char16_t c) { return c; }

// The tab is handled first, because `MapCharDropBreaks` would drop it.
char16_t MapCharForSimilarity(char16_t c) { return c == u'\t' ? u' ' : MapCharDropBreaks(c); }

char16_t MapCharDropBreaks(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t' ? u'\0' : c; }

CTextSimilarity::CTextSimilarity(std::u16string_view textA, std::u16string_view textB, HFCharMapper mapper)
    : m_textA(Mapped(textA, mapper)), m_textB(Mapped(textB, mapper)) {}

bool CTextSimilarity::Compute() const {
  // A wrong letter taken as {1, 1, 3} needs a length of at least 6: "Chapter" against "Chopter"
  // has the bound 7 / 2 = 3 and passes, "Page" against "Pege" has 2 and fails. Two empty texts
  // cost 0 and pass.
  const std::size_t bound = std::max(m_textA.size(), m_textB.size()) / 2;
  // Limits the time spent on long texts; a search that runs out of steps counts as not similar.
  const std::size_t limit = std::min(m_textA.size() * m_textB.size() + kMinBacktracks, kMaxBacktracks);

  std::vector<Position> path{{m_textA, m_textB}};
  path.back().SkipCommonStart();
  for (std::size_t backtracks = 0; !path.empty() && backtracks <= limit;) {
    Position& at = path.back();
    if (!at.IsAtMismatch()) {
      if (const std::optional<std::size_t> cost = FinalCost(at)) return *cost <= bound;
      path.pop_back();
    } else if (at.nextEdit == std::end(kEdits) || at.cost + at.nextEdit->cost > bound) {
      // Costs rise along the table, so once one edit exceeds the bound, those behind it do too.
      path.pop_back();
    } else if (const std::optional<Position> next = Apply(*at.nextEdit++, at)) {
      // The push may move the elements and leave `at` dangling, so nothing uses it afterwards. Its
      // `nextEdit` has already moved on, which is where the search resumes after stepping back.
      path.push_back(*next);
      continue;
    }
    ++backtracks;
  }
  return false;
}

namespace {

bool PartsWords(char16_t c) { return c <= u' ' || ChrUIsSpace(c); }

std::vector<std::u16string_view> WordsOf(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    if (PartsWords(text[at])) {
      ++at;
      continue;
    }
    const std::size_t end = std::find_if(text.begin() + at, text.end(), PartsWords) - text.begin();
    // The words are views into the text, which has to outlive them.
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsBars(std::u16string_view word) {
  return word.size() >= kFewestBars && std::ranges::all_of(word, [](char16_t c) { return c == ReplacementChar(); });
}

bool HasLetters(std::u16string_view word) { return std::ranges::any_of(word, ChrUIsAlpha); }

}  // namespace

bool HoldsBarsForLetters(std::u16string_view textA, std::u16string_view textB) {
  const std::vector<std::u16string_view> wordsA = WordsOf(textA), wordsB = WordsOf(textB);
  // Words are paired by their place, which means nothing when the counts differ.
  if (wordsA.size() != wordsB.size()) return false;
  for (std::size_t word = 0; word < wordsA.size(); ++word) {
    if ((IsBars(wordsA[word]) && HasLetters(wordsB[word])) || (IsBars(wordsB[word]) && HasLetters(wordsA[word])))
      return true;
  }
  return false;
}
