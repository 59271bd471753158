// Amounts of money: a number with a currency word before or behind it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Tokenizer/NumberFinder.h"

// Ordered by its value alone, like any number.
class CCurrencyToken : public CNumberToken {
 public:
  const CFinder& GetKind() const override;
  std::unique_ptr<CToken> Clone() const override;

  std::u16string m_currencyWord;
};

class CCurrencyFinder final : public CNumberFinder {
 public:
  CCurrencyFinder();

  // The words are in upper case; without them only the number formats change.
  void SetFormats(const NumberFormatChange& numbers, const std::optional<std::vector<std::u16string>>& words);
  void ResetWords();

 private:
  static int32_t CurrencyAction(const TokenScan& scan, const MatchState& word);
  static int32_t FirstDigitOfNumberAt(const TokenScan& scan, int32_t cell);
};

extern CCurrencyFinder g_currencyFinder;
