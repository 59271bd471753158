// The letter codes with a meaning of their own.
#pragma once

inline constexpr char16_t kUnreadableLetter = 0xFFFD;
inline constexpr char16_t kObjectLetter = 0xFFFC;  // holds the place of a picture

constexpr bool IsWhitespaceCode(char16_t code) {
  return code == u' ' || code == u'\t' || code == u'\n' || code == u'\r';
}

// A letter that a reader sees: no blank, break or control code.
constexpr bool IsShownCode(char16_t code) { return code > u' ' && !IsWhitespaceCode(code); }
