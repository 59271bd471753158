/*
 * Runs the finder of each prototype over the text and appends what it finds, dropping overlaps
 * unless told to keep them. Both Tokenize overloads lead to FindTokens inside the reporter's
 * guard. The order of the prototypes matters, as it decides which kind wins contested cells.
 */
#include "Tokenizer/Tokenizer.h"

#include <algorithm>
#include <stdexcept>

#include "Tokenizer/BulletFinder.h"
#include "Tokenizer/CurrencyFinder.h"
#include "Tokenizer/DateFinder.h"
#include "Tokenizer/TokenizerReport.h"
#include "zontak/Characters.h"

namespace {

// The cells that the accepted tokens cover.
class TakenCells {
 public:
  explicit TakenCells(std::size_t count) : m_taken(count) {}

  // False when one of the token's cells is taken already.
  bool Take(const CToken& token) {
    const auto first = m_taken.begin() + token.first;
    const auto end = m_taken.begin() + token.end;
    // Nothing is marked for a refused token, so its free cells stay open to later ones.
    if (std::find(first, end, true) != end) return false;
    std::fill(first, end, true);
    return true;
  }

 private:
  std::vector<bool> m_taken;
};

void FindTokens(std::span<TokenCell> text, const std::vector<const CToken*>& prototypes, TokenList& tokens,
                bool keepOverlaps) {
  // Finders get this upper-case copy beside the original; a cell has the same index in both.
  std::vector<TokenCell> upper(text.begin(), text.end());
  for (TokenCell& cell : upper) ChrUConv2Upper(&cell.character);

  // Covers this call only: tokens that were in the list before it take no cells.
  TakenCells taken(text.size());
  for (const CToken* prototype : prototypes) {
    // A finder reports its own failure, and what it has found until then counts.
    TokenList found;
    prototype->GetKind().Find(upper, text, *prototype, found);
    for (std::unique_ptr<CToken>& token : found) {
      if (keepOverlaps || taken.Take(*token)) tokens.push_back(std::move(token));
    }
  }
}

}  // namespace

RECERR Tokenize(std::span<TokenCell> text, const std::vector<const CToken*>& prototypes, TokenList& tokens,
                bool keepOverlaps) {
  return Tokenize(text.data(), static_cast<int32_t>(text.size()), prototypes, tokens, 0, keepOverlaps);
}

RECERR Tokenize(TokenCell* text, int32_t end, const std::vector<const CToken*>& prototypes, TokenList& tokens,
                int32_t start, bool keepOverlaps) {
  return kTokenizerReport.Guard(kDocFormatterFailures, [&] {
    // Without this check a negative length would turn into a huge size_t.
    if (end < start) throw std::length_error("the text ends before it starts");
    FindTokens({text, static_cast<std::size_t>(end - start)}, prototypes, tokens, keepOverlaps);
  });
}

void ResetTokenFormats() {
  CNumberFinder::ResetFormats();
  g_currencyFinder.ResetWords();
  g_dateFinder.ResetFormats();
  g_bulletFinder.ResetFormats();
}
