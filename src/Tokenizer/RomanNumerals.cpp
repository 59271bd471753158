/*
 * Writes Roman numerals from a table of decimal places and reads them back in a lenient and a
 * strict way, both built on one letter table.
 */
#include "Tokenizer/RomanNumerals.h"

#include <ranges>

namespace {

// The million place has no signs for five and ten, so its digit cannot pass 3.
constexpr uint32_t kMaxRomanNumber = 3999999;
constexpr int32_t kMaxSubtractionRatio = 10;

struct DecimalPlace {
  uint32_t unit;
  std::string_view one;
  std::string_view five;
  std::string_view ten;
};

constexpr DecimalPlace kPlaces[] = {
    {1000000, "m_", "", ""}, {100000, "c_", "d_", "m_"}, {10000, "x_", "l_", "c_"}, {1000, "m", "v_", "x_"},
    {100, "c", "d", "m"},    {10, "x", "l", "c"},        {1, "i", "v", "x"},
};

void AppendRomanDigit(const DecimalPlace& place, uint32_t digit, std::string& numeral) {
  // In the ones place 4 gives "iv", 9 gives "ix" and 7 gives "vii"; 0 adds nothing.
  if (digit == 4 || digit == 9) {
    numeral.append(place.one).append(digit == 4 ? place.five : place.ten);
    return;
  }
  if (digit >= 5) numeral += place.five;
  for (uint32_t i = 0; i < digit % 5; ++i) numeral += place.one;
}

}  // namespace

int32_t RomanLetterValue(int character) {
  constexpr std::string_view kLetters = "IVXLCDMivxlcdm";
  constexpr int32_t kValues[] = {1, 5, 10, 50, 100, 500, 1000};
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    // Both cases share the values: "x" is at index 9, and 9 % 7 = 2 picks 10.
    if (kLetters[i] == character) return kValues[i % std::size(kValues)];
  }
  return 0;
}

bool IsRomanFiveLetter(int character) {
  const int32_t value = RomanLetterValue(character);
  return value == 5 || value == 50 || value == 500;
}

std::optional<std::string> IntegerToRoman(uint32_t number) {
  if (number > kMaxRomanNumber) return std::nullopt;
  std::string numeral;
  // 1994 becomes "m", "cm", "xc" and "iv"; 0 gives an empty string, not nullopt.
  for (const DecimalPlace& place : kPlaces) AppendRomanDigit(place, number / place.unit % 10, numeral);
  return numeral;
}

int32_t RomanToInteger(std::string_view numeral) {
  int32_t total = 0;
  for (std::size_t i = 0; i < numeral.size(); ++i) {
    const int32_t value = RomanLetterValue(numeral[i]);
    // "XIV" is 10 - 1 + 5 = 14.
    const bool subtracted = i + 1 < numeral.size() && value < RomanLetterValue(numeral[i + 1]);
    total += subtracted ? -value : value;
  }
  return total;
}

int32_t ParseRomanStrict(std::string_view numeral) {
  int32_t total = 0;
  int32_t lastAdded = 0;
  for (const char letter : std::views::reverse(numeral)) {
    const int32_t value = RomanLetterValue(letter);
    if (value == 0) return 0;
    if (lastAdded > value) {
      // Subtractions leave lastAdded alone, so a smaller letter is measured against the last one
      // added: "IC" fails as 100 / 1 exceeds 10, "XC" passes with 100 / 10.
      if (IsRomanFiveLetter(letter) || lastAdded / value > kMaxSubtractionRatio) return 0;
      total -= value;
    } else {
      total += value;
      lastAdded = value;
    }
  }
  return total;
}
