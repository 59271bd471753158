/*
 * Builds number tokens around the digits that the finder's patterns match. NumberAction takes the
 * possible starts of a number, leftmost first, and has ParseNumber try each with a copy of the
 * formats in g_formats. The first reading that succeeds becomes a token, and the separators and
 * styles that it showed move to the front of their lists, which makes them the first choice for
 * the next number. The lists are shared state, so earlier numbers, SetFormats and ResetFormats all
 * influence later results.
 */
#include "Tokenizer/NumberFinder.h"

#include "Tokenizer/NumberParser.h"
#include "Util/IndexedList.h"

namespace {

struct NumberFormats {
  IndexedList<char16_t> decimalSeparators{u'.', u','};
  IndexedList<char16_t> groupSeparators{u',', u';'};
  IndexedList<GroupStyle> groupStyles{GroupStyle::None, GroupStyle::Threes, GroupStyle::Twos};
  IndexedList<char16_t> signCharacters{u'-'};
  IndexedList<SignKind> signKinds{SignKind::Parentheses, SignKind::LeadingSpaced, SignKind::Leading, SignKind::Trailing,
                                  SignKind::TrailingSpaced};
  bool learn = true;
};

NumberFormats g_formats;

template <class T>
std::vector<T> InOrder(const IndexedList<T>& list) {
  return {list.begin(), list.end()};
}

NumberChoices AllChoices() {
  return {InOrder(g_formats.decimalSeparators), InOrder(g_formats.groupSeparators), InOrder(g_formats.groupStyles),
          InOrder(g_formats.signCharacters), InOrder(g_formats.signKinds)};
}

// Sets `feature` to what the number shows of it, else to the preferred choice, and learns from that.
template <class T>
void Report(T& feature, bool seen, const std::vector<T>& shown, IndexedList<T>& known) {
  // With learning off the token still reports what it showed, but the order of the list stays. A
  // feature that was not seen takes the front of the list, or keeps its default if the list is
  // empty.
  if (seen && !shown.empty()) {
    feature = shown.front();
    if (g_formats.learn) known.MoveToFront(feature);
  } else if (!known.empty()) {
    feature = known.front();
  }
}

int32_t AppendNumber(const TokenScan& scan, int32_t start, const NumberParseState& number) {
  auto token = scan.NewToken<CNumberToken>(start, number.position);
  // signSeen is still set here only for a closed pair of parentheses or a trailing sign: "(15)"
  // and "15-" give -15, while "-15" gives 15.
  token->m_value = number.signSeen ? -number.value : number.value;
  token->m_fractionDigits = static_cast<uint8_t>(number.fractionDigits);
  token->m_form =
      number.fractionDigits != 0 && number.integerDigits == 0 ? NumberForm::FractionOnly : NumberForm::Whole;
  Report(token->m_decimalSeparator, number.decimalSeen, number.decimals, g_formats.decimalSeparators);
  Report(token->m_groupSeparator, number.groupSeen, number.groups, g_formats.groupSeparators);
  Report(token->m_groupStyle, number.groupSeen, number.groupStyles, g_formats.groupStyles);
  Report(token->m_signCharacter, number.signSeen, number.signs, g_formats.signCharacters);
  Report(token->m_signKind, number.signSeen, number.signKinds, g_formats.signKinds);
  return scan.Append(std::move(token));
}

std::optional<int32_t> PreviousCell(const TokenScan& scan, int32_t index) {
  --index;
  while (index > scan.prevEnd && IsSkippedInNumbers(scan.text[index])) --index;
  // The index has to be tested first: at the start of the text it is -1 and names no cell.
  if (index < scan.prevEnd || scan.text[index].IsBoundary()) return std::nullopt;
  return index;
}

// Where a number whose first digit is at `digit` may start, the leftmost place first.
std::vector<int32_t> StartCandidates(const TokenScan& scan, int32_t digit) {
  const std::optional<int32_t> previous = PreviousCell(scan, digit);
  if (!previous) return {digit};
  const TokenCell& cell = scan.text[*previous];
  // A digit right behind another gives no start, so "123" is not read again from its 2 or 3.
  if (IsAsciiDigitCell(cell)) return {};
  if (cell.Has(TokenCell::kLineEnd)) return {digit};
  if (cell.character == u' ') {
    const std::optional<int32_t> sign = PreviousCell(scan, *previous);
    // In "- 15", with the digit at 2, the starts are 0, 1 and 2; the later ones serve when the
    // parser refuses the sign.
    if (sign && g_formats.signCharacters.Contains(scan.CharAt(*sign))) return {*sign, *previous, digit};
  }
  if (cell.character == u'(' || g_formats.signCharacters.Contains(cell.character)) return {*previous, digit};
  return {digit};
}

}  // namespace

const CNumberFinder g_numberFinder;

CNumberFinder::CNumberFinder() : CWordsFinder(TokenRank::Number) { AddCharacterPatterns(kAsciiDigits, NumberAction); }

void CNumberFinder::SetFormats(const NumberFormatChange& change) {
  const auto lock = LockFormats();
  if (change.learn) g_formats.learn = *change.learn;
  if (change.decimalSeparators) g_formats.decimalSeparators.Assign(*change.decimalSeparators);
  if (change.groupSeparators) g_formats.groupSeparators.Assign(*change.groupSeparators);
  if (change.groupStyles) g_formats.groupStyles.Assign(*change.groupStyles);
  if (change.signCharacters) g_formats.signCharacters.Assign(*change.signCharacters);
  if (change.signKinds) g_formats.signKinds.Assign(*change.signKinds);
}

void CNumberFinder::ResetFormats() {
  const auto lock = LockFormats();
  // Brings back the member defaults, learning included, and so drops the learnt order.
  g_formats = {};
}

int32_t CNumberFinder::NumberAction(const TokenScan& scan, const MatchState& match) {
  // AllChoices copies the lists, so the parser can strike out choices without touching g_formats.
  // A result of 0 means that no start gave a number.
  for (const int32_t start : StartCandidates(scan, match.last)) {
    if (const auto number = ParseNumber(scan.text, start, AllChoices())) return AppendNumber(scan, start, *number);
  }
  return 0;
}

bool CNumberFinder::IsSignCharacter(char16_t c) { return g_formats.signCharacters.Contains(c); }

bool CNumberFinder::IsSeparatorOrSign(char16_t c) {
  return g_formats.decimalSeparators.Contains(c) || g_formats.groupSeparators.Contains(c) || IsSignCharacter(c);
}

const CFinder& CNumberToken::GetKind() const { return g_numberFinder; }

std::unique_ptr<CToken> CNumberToken::Clone() const { return std::make_unique<CNumberToken>(*this); }

bool CNumberToken::PayloadLess(const CToken& other) const {
  return m_value < static_cast<const CNumberToken&>(other).m_value;
}

// Only the values count: "1,000" and "1000" are equal.
bool CNumberToken::PayloadEquals(const CToken& other) const {
  return m_value == static_cast<const CNumberToken&>(other).m_value;
}
