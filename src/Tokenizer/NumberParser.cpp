#include "Tokenizer/NumberParser.h"

#include <algorithm>

#include "zontak/Characters.h"

namespace {

using Cells = std::span<const TokenCell>;
using State = NumberParseState;
using Step = State::Step;

template <class T>
bool Allows(const std::vector<T>& choices, T choice) {
  return std::ranges::find(choices, choice) != choices.end();
}

// The next cell that counts, unless the text or the token ends before it.
class NextCell {
 public:
  NextCell(Cells text, int32_t from) : m_text(text), m_index(from) {
    while (m_index < std::ssize(text) && IsSkippedInNumbers(text[m_index])) ++m_index;
  }

  explicit operator bool() const { return m_index < std::ssize(m_text) && !m_text[m_index].IsBoundary(); }
  char16_t Character() const { return m_text[m_index].character; }
  bool Is(char16_t c) const { return *this && Character() == c; }
  bool IsOneOf(const std::vector<char16_t>& characters) const { return *this && Allows(characters, Character()); }
  bool IsDigit() const { return *this && ChrUIsDigit(Character()); }
  int32_t End() const { return m_index + 1; }
  NextCell Following() const { return *this ? NextCell(m_text, End()) : *this; }

 private:
  Cells m_text;
  int32_t m_index;
};

// Digits without separators are a number whatever the allowed groupings, as a single digit or four already are: a
// first group that no allowed grouping can go on from begins one, so that "12" stays a number without style "Twos".
bool KeepUngrouped(std::vector<GroupStyle>& styles) {
  if (Allows(styles, GroupStyle::None)) {
    styles = {GroupStyle::None};
  } else {
    styles.clear();
  }
  return true;
}

// Narrows the group styles to those that a further group of `digits` digits fits.
bool FitGroupStyles(State& state, int32_t digits) {
  std::vector<GroupStyle>& styles = state.groupStyles;
  const bool firstGroup = state.integerDigits == 0;
  if (digits == 3 && firstGroup) {
    std::vector<GroupStyle> kept;
    for (const GroupStyle style : {GroupStyle::Threes, GroupStyle::None}) {
      if (Allows(styles, style)) kept.push_back(style);
    }
    if (kept.empty()) return KeepUngrouped(styles);
    styles = kept;
    return true;
  }
  if (digits == 3 && Allows(styles, GroupStyle::Threes)) {
    styles = {GroupStyle::Threes};
    return true;
  }
  if (digits == 2 || digits == 3) {
    if (!Allows(styles, GroupStyle::Twos) || (digits == 3 && state.integerDigits % 2 != 0)) {
      return firstGroup && KeepUngrouped(styles);
    }
    styles = {GroupStyle::Twos};
    if (firstGroup) styles.push_back(GroupStyle::None);
    return true;
  }
  if (firstGroup && Allows(styles, GroupStyle::None)) styles = {GroupStyle::None};
  return firstGroup;
}

std::optional<State> ParseDigits(Cells text, State state) {
  const bool fraction = state.step == Step::AfterDecimal;
  double scale = 0.1;
  int32_t digits = 0;
  for (; state.position < std::ssize(text); ++state.position) {
    const TokenCell& cell = text[state.position];
    if (IsSkippedInNumbers(cell)) continue;
    if (cell.IsBoundary() || !ChrUIsDigit(cell.character)) break;
    const int digit = cell.character - u'0';
    state.value = fraction ? state.value + digit * scale : state.value * 10 + digit;
    scale /= 10;
    ++digits;
  }
  if (digits == 0 || (!fraction && !FitGroupStyles(state, digits))) return std::nullopt;
  (fraction ? state.fractionDigits : state.integerDigits) += digits;
  state.step = Step::AfterDigits;
  return state;
}

using Role = std::vector<char16_t> NumberChoices::*;

// A character plays one role only.
void BarFromOtherRoles(State& state, Role role, char16_t c) {
  for (const Role other : {&State::decimals, &State::groups, &State::signs}) {
    if (other != role) std::erase(state.*other, c);
  }
}

State WithChoice(State state, Role role, char16_t c, int32_t position, Step step) {
  state.*role = {c};
  BarFromOtherRoles(state, role, c);
  state.position = position;
  state.step = step;
  return state;
}

std::optional<State> ParseSeparator(Cells text, const State& state, Role role, bool State::*seen, Step step) {
  const NextCell cell(text, state.position);
  if (state.fractionDigits != 0 || !cell.IsOneOf(state.*role)) return std::nullopt;
  State next = WithChoice(state, role, cell.Character(), cell.End(), step);
  next.*seen = true;
  return next;
}

std::optional<State> ParseDecimalSeparator(Cells text, const State& state) {
  return ParseSeparator(text, state, &State::decimals, &State::decimalSeen, Step::AfterDecimal);
}

std::optional<State> ParseGroupSeparator(Cells text, const State& state) {
  return ParseSeparator(text, state, &State::groups, &State::groupSeen, Step::AfterGroup);
}

State WithSign(const State& state, SignKind kind, char16_t sign, const NextCell& lastCell, Step step) {
  State next = WithChoice(state, &State::signs, sign, lastCell.End(), step);
  next.signKinds = {kind};
  next.signSeen = true;
  return next;
}

std::optional<State> ParseLeadingSign(Cells text, const State& state) {
  const NextCell first(text, state.position);
  const NextCell second = first.Following();
  if (state.signs.empty()) return std::nullopt;
  if (first.IsOneOf(state.signs)) {
    if (second.Is(u' ') && Allows(state.signKinds, SignKind::LeadingSpaced)) {
      return WithSign(state, SignKind::LeadingSpaced, first.Character(), second, Step::AfterLeadingSign);
    }
    if (Allows(state.signKinds, SignKind::Leading)) {
      return WithSign(state, SignKind::Leading, first.Character(), first, Step::AfterLeadingSign);
    }
  } else if (first.Is(u'(') && Allows(state.signKinds, SignKind::Parentheses)) {
    return WithSign(state, SignKind::Parentheses, 0, first, Step::AfterLeadingSign);
  }
  return std::nullopt;
}

// Every number ends here, with or without a sign, so an empty list of sign characters (none configured, or the only
// one taken as a separator) only rules out the signs: failing would leave no number to find. A sign that is followed
// by a number belongs to that number.
std::optional<State> ParseTrailingSign(Cells text, const State& state) {
  const NextCell first(text, state.position);
  const NextCell second = first.Following();
  if (first.Is(u' ') && second) {
    const NextCell third = second.Following();
    const bool numberFollows = third.IsDigit() || (third.Is(u' ') && third.Following().IsDigit());
    if (Allows(state.signKinds, SignKind::TrailingSpaced) && second.IsOneOf(state.signs) && !numberFollows) {
      return WithSign(state, SignKind::TrailingSpaced, second.Character(), second, Step::Accept);
    }
  } else if (Allows(state.signKinds, SignKind::Trailing) && first.IsOneOf(state.signs) && !second.IsDigit()) {
    return WithSign(state, SignKind::Trailing, first.Character(), first, Step::Accept);
  }
  if (state.signSeen && Allows(state.signKinds, SignKind::Parentheses)) {
    if (!first.Is(u')')) return std::nullopt;
    return WithSign(state, SignKind::Parentheses, 0, first, Step::Accept);
  }
  State unsignedNumber = state;
  unsignedNumber.signSeen = false;
  unsignedNumber.signs.clear();
  unsignedNumber.signKinds.clear();
  unsignedNumber.step = Step::Accept;
  return unsignedNumber;
}

// The first way to read on from `state`.
std::optional<State> Advance(Cells text, const State& state) {
  std::optional<State> next;
  switch (state.step) {
    case Step::Start:
      next = ParseLeadingSign(text, state);
      [[fallthrough]];
    case Step::AfterLeadingSign:
      if (!next) next = ParseDigits(text, state);
      return next ? next : ParseDecimalSeparator(text, state);
    case Step::AfterDecimal:
    case Step::AfterGroup:
      return ParseDigits(text, state);
    case Step::AfterDigits:
      next = ParseGroupSeparator(text, state);
      if (!next) next = ParseDecimalSeparator(text, state);
      return next ? next : ParseTrailingSign(text, state);
    case Step::Accept:
    case Step::Backtrack:
      break;
  }
  return next;
}

// A number may not stop right before another copy of its own separator or sign.
bool EndsCleanly(Cells text, const State& state) {
  if (state.position >= std::ssize(text)) return true;
  const char16_t c = text[state.position].character;
  return !(state.decimalSeen && c == state.decimals.front()) && !(state.groupSeen && c == state.groups.front()) &&
         !(state.signSeen && c == state.signs.front());
}

void ReservePreferred(State& state, Role role) {
  if (!(state.*role).empty()) BarFromOtherRoles(state, role, (state.*role).front());
}

// Takes the choice that led to the failed child away from its parent, which gives up when there was none.
void WithdrawChoice(State& parent, const State& child) {
  // A child that only dropped its parent's leading sign chose nothing: taking the sign kinds away from the parent would
  // make the same child again for ever, as on "-1.5.", so the parent gives up instead.
  if (child.signSeen && !parent.signSeen) {
    std::erase(parent.signKinds, child.signKinds.front());
    ReservePreferred(parent, &State::signs);
  } else if (child.groupSeen != parent.groupSeen) {
    std::erase(parent.groups, child.groups.front());
    ReservePreferred(parent, &State::groups);
  } else if (child.decimalSeen != parent.decimalSeen) {
    std::erase(parent.decimals, child.decimals.front());
    ReservePreferred(parent, &State::decimals);
  } else {
    parent.step = Step::Backtrack;
  }
}

}  // namespace

std::optional<State> ParseNumber(Cells text, int32_t start, const NumberChoices& choices) {
  std::vector<State> stack{State{choices}};
  stack.back().position = start;
  while (true) {
    if (stack.back().step == Step::Accept && EndsCleanly(text, stack.back())) return std::move(stack.back());
    if (std::optional<State> next = Advance(text, stack.back())) {
      stack.push_back(std::move(*next));
      continue;
    }
    if (stack.size() == 1) return std::nullopt;
    WithdrawChoice(stack[stack.size() - 2], stack.back());
    stack.pop_back();
  }
}
