// Byte strings are UTF-8 and wide strings UTF-16. Nothing here depends on the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dibrel/Api.h"

// A text that may be null, as a view that is then empty.
inline std::string_view TextOrEmpty(const char* text) { return text ? text : ""; }
inline std::u16string_view TextOrEmpty(const char16_t* text) { return text ? text : u""; }

// Both write U+FFFD for what is not well formed.
DIBREL_API std::string Utf8Str(std::u16string_view text);
DIBREL_API std::u16string Utf8toUtf16(std::string_view text);
// Whether the text is well formed UTF-8.
DIBREL_API bool IsUtf8(std::string_view text);
// A code point below U+110000 that is no surrogate.
DIBREL_API void AppendUtf8(std::string& text, char32_t letter);

// Case is that of the letters A to Z only.
template <class Char>
constexpr Char AsciiLower(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}
DIBREL_API std::string LowerCased(std::string_view text);
DIBREL_API bool EqualsIgnoreCase(std::string_view a, std::string_view b);
DIBREL_API bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
DIBREL_API bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
DIBREL_API bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix);

// Without the blanks, tabs and line ends around it.
DIBREL_API std::string_view Trimmed(std::string_view text);

// The pieces between any of the delimiters, without the empty ones. They point into the text.
DIBREL_API std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view delimiters);
DIBREL_API std::vector<std::u16string_view> SplitAtAny(std::u16string_view text, std::u16string_view delimiters);

// The value of the whole text; none when anything else is in it or the value does not fit.
DIBREL_API std::optional<int32_t> TextToInt(std::string_view text);  // decimal, or hexadecimal after "0x"
DIBREL_API std::optional<double> TextToDouble(std::string_view text);
DIBREL_API std::optional<bool> TextToBool(std::string_view text);  // true/false, yes/no, on/off, or a number
