// Bit-parallel matching of patterns against a text that is fed one letter at a time, exactly or with one edit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// How patterns and text are folded before they are compared.
char16_t FoldLower(char16_t letter);
char16_t FoldUpper(char16_t letter);
bool IsAccented(char16_t letter);
// The plain letter of an accented one.
char16_t FoldAccent(char16_t letter);

// Punctuation or white space, which a whole-word hit needs on both sides.
bool IsWordBoundaryLetter(char16_t letter);

class CApproxMatcher {
 public:
  enum class Result { None, Exact, Substituted, Missing, Extra };

  // Bit i of a mask says that the pattern's first i + 1 letters end at the letter that was fed last.
  struct Word {
    uint64_t exact = 0;
    uint64_t substituted = 0;
    uint64_t extra = 0;
    uint64_t missing = 0;
  };
  using States = std::vector<Word>;

  // The pattern is not empty, and in the order in which the text is fed. It is compiled whole, however long: a hit
  // reported with the pattern's length must match it to its end.
  explicit CApproxMatcher(std::u16string_view pattern);

  void ResetStates(States& states) const { states.assign(m_noPlaces.size(), {}); }
  Result Step(States& states, char16_t letter) const;
  int32_t Length() const { return m_length; }

 private:
  int32_t m_length;
  std::vector<uint64_t> m_noPlaces;
  // Where each letter stands in the pattern; a letter that is not in it has none of these. A map of the pattern's own
  // letters finds the same masks as a table of every code unit, without two megabytes for each pattern.
  std::unordered_map<char16_t, std::vector<uint64_t>> m_unitMasks;
};

class CApproxMatcherSet {
 public:
  struct Match {
    int32_t length = 0;
    bool approximate = false;
  };
  using States = std::vector<CApproxMatcher::States>;

  // `options` are FindTextOption bits.
  CApproxMatcherSet(const std::vector<std::u16string>& patterns, int options);

  // As after compiling: no prefix of any pattern has been matched.
  void ResetStates(States& states) const;
  // The best match that ends at this letter: exact before approximate, then the longest.
  std::optional<Match> Feed(States& states, char16_t letter) const;

 private:
  char16_t Folded(char16_t letter) const;

  bool m_approximateMode;
  bool m_matchCase;
  std::vector<CApproxMatcher> m_matchers;
};
