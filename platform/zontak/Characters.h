// Classification and conversion of single UTF-16 code units.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "dibrel/Api.h"

ZONTAK_API bool ChrUIsAlpha(char16_t code);
ZONTAK_API bool ChrUIsDigit(char16_t code);  // a decimal digit of any script
ZONTAK_API bool ChrUIsAlNum(char16_t code);
ZONTAK_API bool ChrUIsUpper(char16_t code);
ZONTAK_API bool ChrUIsLower(char16_t code);
ZONTAK_API bool ChrUIsPunct(char16_t code);
ZONTAK_API bool ChrUIsSpace(char16_t code);
ZONTAK_API bool ChrUIsArabic(char16_t code);
ZONTAK_API bool ChrUIsRightToLeft(char16_t code);
ZONTAK_API bool ChrUIsKatakana(char16_t code);
ZONTAK_API bool ChrUIsAsianNumeric(char16_t code);  // the Han numerals that lists are numbered with
ZONTAK_API bool ChrUIsCombining(char16_t code);     // a mark that sits on the character before it

// Whether the character is a glyph that serves only to mark a list item. Dashes and asterisks are not.
ZONTAK_API bool ChrUIsBullet(char16_t code);

// Whether the character turns with the line in vertical text: true for Latin, false for upright CJK.
ZONTAK_API bool ChrUIsRotatable(char16_t code);

// Whether the character is a Latin letter with an accent; U2I then gives the plain letter.
ZONTAK_API bool ChrUIsAccented(char16_t code);

// The 8-bit code that stands for a character: its ASCII base letter, or '?' when it has none.
ZONTAK_API unsigned char U2I(char16_t code);

ZONTAK_API void ChrUConv2Upper(char16_t* code);
ZONTAK_API void ChrUConv2Lower(char16_t* code);

inline char16_t ChrUUpper(char16_t code) {
  ChrUConv2Upper(&code);
  return code;
}

inline char16_t ChrULower(char16_t code) {
  ChrUConv2Lower(&code);
  return code;
}

enum class CODEPAGE {
  Default = 0,  // UTF-8
  Latin1 = 1,
  WindowsAnsi = 2,
};

// A byte that means nothing on its own in the code page gives U+FFFD.
ZONTAK_API char16_t ChrConvCP2Unicode(CODEPAGE codePage, char byte);

// Converts the text up to its first NUL, and keeps at most `maxLength` code units.
ZONTAK_API std::u16string ChrConvCP2UnicodeString(CODEPAGE codePage, std::string_view text,
                                                  size_t maxLength = std::u16string::npos);

// Replaces Arabic letters by their joined forms. Every letter keeps its place: a lam-alef ligature is followed by a
// zero-width space.
ZONTAK_API void ChrConvBuffer2ArabicPresentation(std::span<char16_t> text);

// The font that a bullet character belongs to (UTF-8), or null when any text font will do.
ZONTAK_API const char* ChrRecommendBulletFont(char16_t bullet);
