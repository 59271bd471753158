// Numbers with fractions, digit groups and signs. The finder learns: the separators and styles of the number that it
// read last are tried first, and are what a later number reports for a feature that it does not show.
#pragma once

#include <optional>
#include <vector>

#include "Tokenizer/Finder.h"

enum class GroupStyle {
  None = 1,    // 1234567
  Threes = 2,  // 123,456
  Twos = 3,    // 12,34,567
};

enum class SignKind {
  Parentheses = 1,     // (15)
  LeadingSpaced = 2,   // - 15
  Leading = 3,         // -15
  Trailing = 4,        // 15-
  TrailingSpaced = 5,  // 15 -
};

enum class NumberForm {
  Whole = 1,
  FractionOnly = 2,  // .5
};

class CNumberToken : public CToken {
 public:
  const CFinder& GetKind() const override;
  std::unique_ptr<CToken> Clone() const override;

  double m_value = 0;  // a leading sign belongs to the range but does not make the value negative
  char16_t m_decimalSeparator = 0;
  uint8_t m_fractionDigits = 0;
  char16_t m_groupSeparator = 0;
  GroupStyle m_groupStyle = GroupStyle::None;
  char16_t m_signCharacter = 0;  // 0 for parentheses
  SignKind m_signKind = SignKind::Parentheses;
  NumberForm m_form = NumberForm::Whole;

 private:
  bool PayloadLess(const CToken& other) const override;
  bool PayloadEquals(const CToken& other) const override;
};

// What is left out stays as it is.
struct NumberFormatChange {
  std::optional<bool> learn;
  std::optional<std::vector<char16_t>> decimalSeparators;
  std::optional<std::vector<char16_t>> groupSeparators;
  std::optional<std::vector<GroupStyle>> groupStyles;
  std::optional<std::vector<char16_t>> signCharacters;
  std::optional<std::vector<SignKind>> signKinds;
};

class CNumberFinder : public CWordsFinder {
 public:
  CNumberFinder();

  // The formats are the same for every number finder.
  static void SetFormats(const NumberFormatChange& change);
  static void ResetFormats();

 protected:
  using CWordsFinder::CWordsFinder;

  // Reads the number whose first digit is at `match.last`.
  static int32_t NumberAction(const TokenScan& scan, const MatchState& match);

  static bool IsSignCharacter(char16_t c);
  static bool IsSeparatorOrSign(char16_t c);
};

extern const CNumberFinder g_numberFinder;
