/*
 * Converts between UTF-8 and UTF-16, compares and cuts text, and parses whole strings into numbers
 * and booleans. Recode drives both conversions: it copies runs of ASCII and passes everything else
 * through a pair of TakeCodePoint and AppendCodePoint, which overloading picks by string type. The
 * Take functions shorten the view they are given, by at least one unit even on bad input, so loops
 * over them always end; they need a view that is not empty. The parsers return none unless the
 * entire text is used up.
 */
#include "dibrel/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

constexpr char32_t kReplacement = 0xfffd;
constexpr char32_t kFirstHighSurrogate = 0xd800;
constexpr char32_t kFirstLowSurrogate = 0xdc00;
constexpr char32_t kLastSurrogate = 0xdfff;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10ffff;

bool IsSurrogate(char32_t c) { return c >= kFirstHighSurrogate && c <= kLastSurrogate; }
bool IsLowSurrogate(char32_t c) { return c >= kFirstLowSurrogate && c <= kLastSurrogate; }

char32_t TakeCodePoint(std::u16string_view& text) {
  const char32_t first = text.front();
  text.remove_prefix(1);
  if (!IsSurrogate(first)) return first;
  // For an unpaired surrogate only that unit is consumed; the one after it is read on its own next
  // time.
  if (IsLowSurrogate(first) || text.empty() || !IsLowSurrogate(text.front())) return kReplacement;
  const char32_t second = text.front();
  text.remove_prefix(1);
  // Each half carries ten bits: 0xd83d 0xde00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
  return kFirstSupplementary + ((first - kFirstHighSurrogate) << 10) + (second - kFirstLowSurrogate);
}

// None for what is not well formed.
std::optional<char32_t> TakeWellFormed(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xc0 || lead > 0xf7) return std::nullopt;

  const int trailing = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
  // The mask keeps the payload of the lead byte: 0x1f, 0x0f or 0x07 for one, two or three trailing
  // bytes. For e2 82 ac, c goes from 0x2 to 0x82 to 0x20ac.
  char32_t c = lead & (0x3f >> trailing);
  for (int i = 0; i < trailing; ++i) {
    // The byte that breaks the sequence is not consumed. In e2 82 41 the first two bytes become
    // one replacement character and the "A" survives.
    if (text.empty() || (text.front() & 0xc0) != 0x80) return std::nullopt;
    c = (c << 6) | (text.front() & 0x3f);
    text.remove_prefix(1);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstSupplementary};
  // Refuses forms longer than needed, such as c0 80 for zero, as well as encoded surrogates and
  // values past the last code point.
  if (c < kSmallest[trailing] || c > kLastCodePoint || IsSurrogate(c)) return std::nullopt;
  return c;
}

char32_t TakeCodePoint(std::string_view& text) { return TakeWellFormed(text).value_or(kReplacement); }

void AppendCodePoint(std::string& out, char32_t c) {
  constexpr char32_t kLeadBits[] = {0, 0xc0, 0xe0, 0xf0};
  const int trailing = c < 0x80 ? 0 : c < 0x800 ? 1 : c < kFirstSupplementary ? 2 : 3;
  // The lead byte takes the bits left above the six of each trailing byte: 0x20ac gives 0xe0 |
  // 0x2, then 0x82 and 0xac.
  out += static_cast<char>(kLeadBits[trailing] | (c >> (6 * trailing)));
  for (int i = trailing - 1; i >= 0; --i) out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3f));
}

void AppendCodePoint(std::u16string& out, char32_t c) {
  if (c < kFirstSupplementary) {
    out += static_cast<char16_t>(c);
    return;
  }
  out += static_cast<char16_t>(kFirstHighSurrogate + ((c - kFirstSupplementary) >> 10));
  // Taking the low ten bits of c directly works because 0x10000 has none of them set.
  out += static_cast<char16_t>(kFirstLowSurrogate + (c & 0x3ff));
}

template <class Char>
bool IsAscii(Char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test without the
  // cast.
  return static_cast<std::make_unsigned_t<Char>>(c) < 0x80;
}

template <class String, class View>
String Recode(View text) {
  String out;
  out.reserve(text.size());
  while (!text.empty()) {
    // Most text is ASCII, which is one code unit in both forms: a run of it is copied as it is.
    const size_t ascii = std::ranges::find_if_not(text, IsAscii<typename View::value_type>) - text.begin();
    const size_t end = out.size();
    out.resize(end + ascii);
    std::ranges::copy(text.substr(0, ascii), out.begin() + end);
    text.remove_prefix(ascii);
    if (!text.empty()) AppendCodePoint(out, TakeCodePoint(text));
  }
  return out;
}

template <class Char>
std::basic_string<Char> Lower(std::basic_string_view<Char> text) {
  std::basic_string<Char> lower(text);
  std::ranges::transform(lower, lower.begin(), AsciiLower<Char>);
  return lower;
}

template <class Char>
bool SameLetters(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  return std::ranges::equal(a, b, {}, AsciiLower<Char>, AsciiLower<Char>);
}

template <class View>
std::vector<View> Split(View text, View delimiters) {
  std::vector<View> pieces;
  for (size_t start = text.find_first_not_of(delimiters); start != View::npos;) {
    const size_t end = text.find_first_of(delimiters, start);
    // For the last piece end is npos; substr then stops at the end of the text, and the next
    // search finds nothing, which ends the loop.
    pieces.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(delimiters, end);
  }
  return pieces;
}

template <class Number, class... Base>
std::optional<Number> ParseWhole(std::string_view text, Base... base) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
  // from_chars stops quietly at the first character it cannot use, so the end is compared too:
  // "12px" is refused, not read as 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Most numbers in recognised pages are whole. Below 10^15 a whole number is exact in a double, so it is read without
// the general parser, which would give the same value.
std::optional<double> ExactWhole(std::string_view text) {
  constexpr size_t kExactDigits = 15;
  const bool negative = text.starts_with('-');
  const std::string_view digits = text.substr(negative ? 1 : 0);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.empty() || digits.size() > kExactDigits || !std::ranges::all_of(digits, isDigit)) return std::nullopt;
  int64_t value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  // "-0" is negative zero, as the parser reads it.
  return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

}  // namespace

std::string Utf8Str(std::u16string_view text) { return Recode<std::string>(text); }
std::u16string Utf8toUtf16(std::string_view text) { return Recode<std::u16string>(text); }

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    // This tests whether there is a code point, not its value, so a zero byte counts as well
    // formed.
    if (!TakeWellFormed(text)) return false;
  }
  return true;
}

void AppendUtf8(std::string& text, char32_t letter) { AppendCodePoint(text, letter); }

// Only the bytes of A to Z change, so the length stays the same and multibyte sequences remain
// intact.
std::string LowerCased(std::string_view text) { return Lower(text); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return SameLetters(a, b); }
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) { return SameLetters(a, b); }

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  // When the text is shorter than the prefix, substr returns all of it and the lengths differ, so
  // the answer is false.
  return SameLetters(text.substr(0, prefix.size()), prefix);
}
bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  return SameLetters(text.substr(0, prefix.size()), prefix);
}

std::string_view Trimmed(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view delimiters) {
  return Split(text, delimiters);
}
std::vector<std::u16string_view> SplitAtAny(std::u16string_view text, std::u16string_view delimiters) {
  return Split(text, delimiters);
}

std::optional<int32_t> TextToInt(std::string_view text) {
  if (!StartsWithIgnoreCase(text, "0x")) return ParseWhole<int32_t>(text, 10);
  // Hexadecimal is read as a bit pattern: "0xffffffff" gives -1, whereas decimal "4294967295" does
  // not fit and gives none. A sign before or after "0x" is refused.
  const std::optional<uint32_t> bits = ParseWhole<uint32_t>(text.substr(2), 16);
  if (!bits) return std::nullopt;
  return static_cast<int32_t>(*bits);
}

std::optional<double> TextToDouble(std::string_view text) {
  if (const std::optional<double> whole = ExactWhole(text)) return whole;
  const std::optional<double> value = ParseWhole<double>(text);
  // from_chars also accepts "inf" and "nan", which are turned away here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<bool> TextToBool(std::string_view text) {
  const std::string word = LowerCased(text);
  if (word == "true" || word == "yes" || word == "on") return true;
  if (word == "false" || word == "no" || word == "off") return false;
  // Any nonzero integer is true, so "2" is true and "0x0" is false; "1.5" gives none.
  if (const std::optional<int32_t> number = TextToInt(text)) return *number != 0;
  return std::nullopt;
}
