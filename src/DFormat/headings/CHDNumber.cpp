#include "DFormat/headings/CHDNumber.h"

#include <limits>
#include <span>

#include "DFormat/headings/HeadingTrace.h"
#include "ParaDetect/lists/FindBullets.h"

namespace {

constexpr std::u16string_view kDelimiters = u"\t ./,;\r\n";
constexpr int kSelfTestLevel = 10;

struct Word {
  bool IsNumber() const { return kind != HeadingNumberKind::None; }

  HeadingNumberKind kind = HeadingNumberKind::None;
  int32_t value = 0;
  char16_t next = 0;
};

bool ConsistsOf(std::u16string_view word, std::u16string_view characters) {
  return word.find_first_not_of(characters) == std::u16string_view::npos;
}

Word ParseArabic(std::u16string_view word, char16_t next) {
  if (!ConsistsOf(word, u"0123456789")) return {};
  const std::optional<int32_t> value = TextToInt(Utf8Str(word));
  if (!value || *value == std::numeric_limits<int32_t>::max()) return {};
  return {HeadingNumberKind::Arabic, *value, next};
}

Word ParseRoman(std::u16string_view word, char16_t next, bool allowLToI, bool& romanDot) {
  const bool hasDot = next == u'.';
  if (word.size() == 1 && ConsistsOf(word, u"MDCmdc") && !hasDot) return {};
  const bool isLower = ConsistsOf(word, u"mdclxvi");
  if (!isLower && !ConsistsOf(word, u"MDCLXVI")) return {};

  int32_t value = ParseRomanNumber(word);
  const bool isValid = value != kNoRomanNumber;
  if (isValid) romanDot = hasDot;
  if (word.back() == u'L' && (!isValid || (allowLToI && !hasDot))) {
    value = ParseRomanNumber(std::u16string(word.substr(0, word.size() - 1)) + u'I');
  }
  if (value < 0) return {};
  return {isLower ? HeadingNumberKind::LowerRoman : HeadingNumberKind::UpperRoman, value, next};
}

HeadingNumberKind CommonKind(std::span<const Word> numbers) {
  if (numbers.empty()) return HeadingNumberKind::None;
  const bool isUniform = std::ranges::count(numbers, numbers.front().kind, &Word::kind) == std::ssize(numbers);
  return isUniform ? numbers.front().kind : HeadingNumberKind::Other;
}

}  // namespace

bool CHDNumber::Parse(std::u16string_view text, bool allowLToI) {
  m_rest.clear();
  m_tabSeen |= text.find(u'\t') != std::u16string_view::npos;
  std::vector<Word> words;
  for (const std::u16string_view letters : SplitAtAny(text, kDelimiters)) {
    const std::size_t end = letters.data() - text.data() + letters.size();
    const char16_t next = end < text.size() ? text[end] : u'\0';
    Word word = ParseArabic(letters, next);
    if (!word.IsNumber()) word = ParseRoman(letters, next, allowLToI, m_romanDot);
    if (!word.IsNumber()) m_rest.append(letters) += u' ';
    words.push_back(word);
  }
  if (std::ranges::none_of(words, &Word::IsNumber)) return false;
  m_tokenCount = static_cast<uint32_t>(words.size());

  const std::span leading(words.begin(), std::ranges::find_if_not(words, &Word::IsNumber));
  const std::span trailing(std::ranges::find_if_not(words.rbegin(), words.rend(), &Word::IsNumber).base(), words.end());
  const bool atEnd = trailing.size() > leading.size();
  const std::span<const Word> number = atEnd ? trailing : leading;
  m_atEnd |= atEnd;
  m_kind = CommonKind(number);
  m_values.clear();
  for (const Word& component : number) m_values.push_back(component.value);
  if (number.empty()) {
    m_separator = u' ';
    m_rest.clear();
    return false;
  }
  m_separator = atEnd ? number.front().next : number.back().next;
  return true;
}

void CHDNumber::Clear() {
  m_kind = HeadingNumberKind::None;
  m_values.clear();
  m_rest.clear();
}

bool CHDNumber::SamePrefix(const CHDNumber& other, int from, int to) const {
  if (m_values.size() != other.m_values.size()) return false;
  for (int i = from; i <= to && i < std::ssize(m_values); ++i) {
    if (m_values[i] != other.m_values[i]) return false;
  }
  return true;
}

bool CHDNumber::Less(const CHDNumber& other) const {
  if (m_values.size() != other.m_values.size()) return m_values.size() < other.m_values.size();
  return !m_values.empty() && std::ranges::equal(m_values, other.m_values, std::less());
}

void CHDNumber::Dump(int level) const {
  if (m_values.empty()) return;
  kHeadingTrace.Piece(level, "t%d [%d%d%d%d%lc] ", m_kind, m_atEnd, m_tabSeen, m_romanDot, m_fromBullet, m_separator);
  for (std::size_t i = 0; i < m_values.size(); ++i) kHeadingTrace.Piece(level, i == 0 ? "%d" : ", %d", m_values[i]);
}

void NumberSelfTest() {
  if (!kHeadingTrace.IsOn(kSelfTestLevel)) return;
  CHDNumber number;
  for (const char16_t* sample :
       {u"1. fejezet", u"12, XIII. 93457 XII", u"12.2 fejezet", u"Part I", u"Section 12.2. ", u"42.12 Section 12.2. ",
        u"xxx yyy", u"aaa bbb", u"x", u"a", u"ML12 12XI 12.33", u"1. Part I.  ", u" ML12 12XI"}) {
    number.Parse(sample, false);
    kHeadingTrace.Piece(kSelfTestLevel, "str: %S nums: ", sample);
    number.Dump(kSelfTestLevel);
    kHeadingTrace.Line(kSelfTestLevel, "");
    number.Clear();
  }
}
