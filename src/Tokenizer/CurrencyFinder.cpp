/*
 * Finds amounts of money by starting from a currency word and looking for a number next to it,
 * first behind it and then in front. CurrencyAction hides the word and one blank from the number
 * parser, lets NumberAction read the number, and widens the token it appended to take in the word.
 * Cells before scan.prevEnd belong to the last token and are not searched. The hidden cells get
 * their flags back on every way out.
 */
#include "Tokenizer/CurrencyFinder.h"

#include <algorithm>
#include <map>

#include "Tokenizer/NumberParser.h"

namespace {

constexpr int kForwards = 1;
constexpr int kBackwards = -1;

// Makes the number parser pass over some cells for a while.
class HiddenCells {
 public:
  explicit HiddenCells(std::span<TokenCell> text) : m_text(text) {}
  HiddenCells(const HiddenCells&) = delete;
  HiddenCells& operator=(const HiddenCells&) = delete;
  ~HiddenCells() {
    for (const auto& [index, flags] : m_flags) m_text[index].flags = flags;
  }

  void Hide(int32_t index) {
    // Keeps the flags from before the first call when a cell is hidden twice; a later copy would
    // already carry the ignored bit.
    m_flags.try_emplace(index, m_text[index].flags);
    m_text[index].flags |= TokenCell::kIgnored;
  }

 private:
  std::span<TokenCell> m_text;
  std::map<int32_t, uint8_t> m_flags;
};

// The next cell that is not ignored. Forwards it may lie behind the text; backwards it stops at the last token's end.
int32_t Neighbour(const TokenScan& scan, int32_t index, int direction) {
  // Moves at least one cell, so the start itself is never the answer.
  do {
    index += direction;
  } while (index > scan.prevEnd && index < scan.Count() && IsSkippedInNumbers(scan.text[index]));
  return std::max(index, scan.prevEnd);
}

}  // namespace

CCurrencyFinder g_currencyFinder;

CCurrencyFinder::CCurrencyFinder() : CNumberFinder(TokenRank::Currency) { ResetWords(); }

void CCurrencyFinder::SetFormats(const NumberFormatChange& numbers,
                                 const std::optional<std::vector<std::u16string>>& words) {
  const auto lock = LockFormats();
  CNumberFinder::SetFormats(numbers);
  // Without words only the number formats change. An empty list, by contrast, removes all words.
  if (!words) return;
  m_patterns.clear();
  for (const std::u16string& word : *words) m_patterns.push_back({word, CurrencyAction});
}

void CCurrencyFinder::ResetWords() { SetFormats({}, {{u"FT", u"$", u"£", u"€"}}); }

int32_t CCurrencyFinder::CurrencyAction(const TokenScan& scan, const MatchState& word) {
  HiddenCells hidden(scan.text);
  for (int32_t i = word.first; i <= word.last; ++i) hidden.Hide(i);

  for (const int direction : {kForwards, kBackwards}) {
    // No cell is left between the last token and the word.
    if (direction == kBackwards && word.first <= scan.prevEnd) break;
    // Both directions start from the word's last cell. Backwards, the other cells of the word are
    // passed over because they are hidden by now.
    int32_t cell = Neighbour(scan, word.last, direction);
    if (scan.CharAt(cell) == u' ') {
      hidden.Hide(cell);
      cell = Neighbour(scan, cell, direction);
    }
    // Steps over a sign to reach a digit, as in "$ -5". FirstDigitOfNumberAt looks backwards only
    // and would not find the 5 from the sign.
    if (scan.CharAt(cell) == u' ' || IsSignCharacter(scan.CharAt(cell))) cell = Neighbour(scan, cell, direction);
    if (cell >= scan.Count()) continue;
    // In "100 €" the search backwards hides the blank and lands on the last 0, and the walk to the
    // first digit yields cell 0, where the parser has to start.
    if (NumberAction(scan, {.last = FirstDigitOfNumberAt(scan, cell)}) == 0) continue;

    // Relies on NumberAction having appended a currency token when it returns anything but 0.
    auto& amount = static_cast<CCurrencyToken&>(*scan.found.back());
    // The word may stand on either side, so both ends are widened: "$ 100" starts at the word,
    // "100 €" ends behind it.
    amount.first = std::min(amount.first, word.first);
    amount.end = std::max(amount.end, word.last + 1);
    amount.m_currencyWord = word.pattern;
    return amount.end;
  }
  return 0;
}

// From the last 0 of "1,234.50" the walk crosses the separators and ends at the 1. Only digits
// move the result, so a separator in front of them is left out. If there is no digit, the given
// cell comes back.
int32_t CCurrencyFinder::FirstDigitOfNumberAt(const TokenScan& scan, int32_t cell) {
  int32_t firstDigit = cell;
  for (int32_t i = cell; i >= scan.prevEnd; --i) {
    if (IsSkippedInNumbers(scan.text[i]) || IsSeparatorOrSign(scan.CharAt(i))) continue;
    if (!IsAsciiDigitCell(scan.text[i])) break;
    firstDigit = i;
  }
  return firstDigit;
}

const CFinder& CCurrencyToken::GetKind() const { return g_currencyFinder; }

std::unique_ptr<CToken> CCurrencyToken::Clone() const { return std::make_unique<CCurrencyToken>(*this); }
