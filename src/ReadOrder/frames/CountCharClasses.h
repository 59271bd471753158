// Tells prose from numbers and symbols.
#pragma once

#include <cstdint>
#include <string_view>

// In UTF-16 code units, of which each class is counted on its own.
struct CharClassCounts {
  bool IsMostlyLetters() const { return letters > digits + punctuation; }
  bool operator==(const CharClassCounts&) const = default;

  int32_t length = 0;
  int32_t spaces = 0;
  int32_t letters = 0;
  int32_t digits = 0;       // 0 to 9 only
  int32_t punctuation = 0;  // within ASCII also the symbols
};

// Up to the first NUL.
CharClassCounts CountCharClasses(std::u16string_view text);
