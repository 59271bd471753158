// Reads one number by a depth-first search over the roles that its punctuation may play.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Tokenizer/NumberFinder.h"

// What may still serve as each feature of a number, the preferred choice first.
struct NumberChoices {
  std::vector<char16_t> decimals;
  std::vector<char16_t> groups;
  std::vector<GroupStyle> groupStyles;
  std::vector<char16_t> signs;
  std::vector<SignKind> signKinds;
};

// A reading in progress. Once a feature has been seen, its list holds just that choice.
struct NumberParseState : NumberChoices {
  enum class Step { Accept, Backtrack, Start, AfterDecimal, AfterLeadingSign, AfterDigits, AfterGroup };

  bool decimalSeen = false;
  bool groupSeen = false;
  bool signSeen = false;
  int32_t fractionDigits = 0;
  int32_t integerDigits = 0;
  int32_t position = 0;  // the next cell to read
  double value = 0;      // without its sign
  Step step = Step::Start;
};

// A boundary stops a number even when it is marked as ignored.
inline bool IsSkippedInNumbers(const TokenCell& cell) { return cell.IsIgnored() && !cell.IsBoundary(); }

// The first complete reading of a number that starts at `start`.
std::optional<NumberParseState> ParseNumber(std::span<const TokenCell> text, int32_t start,
                                            const NumberChoices& choices);
