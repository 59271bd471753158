// Conversions between numbers and Roman numerals. Reading ignores case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 0 for a character that is no Roman letter.
int32_t RomanLetterValue(int character);
bool IsRomanFiveLetter(int character);

// In lower case; "_" behind a letter stands for the bar that multiplies it by 1000. Nothing above 3,999,999.
std::optional<std::string> IntegerToRoman(uint32_t number);

// Accepts any text: a letter before a greater one is subtracted, and other characters count 0.
int32_t RomanToInteger(std::string_view numeral);

// 0 for other characters and for subtractions such as "VX" and "IC".
int32_t ParseRomanStrict(std::string_view numeral);
