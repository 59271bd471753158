// Regular expressions over UTF-16 text, in ICU's dialect.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dibrel/Api.h"

inline constexpr uint32_t RE_CASE_SENSITIVE = 0;
inline constexpr uint32_t RE_IGNORE_CASE = 1;

enum class RE_RESULT { Match = 1, NoMatch = 2, BadPattern = 3, Failed = 4 };

struct RE_PATTERN;

// Sets the options of the patterns that this thread compiles from now on, and returns the previous ones.
ZONTAK_API uint32_t RE_SetOptions(uint32_t options);

// Null for a malformed expression.
ZONTAK_API RE_PATTERN* RE_NewPattern(std::u16string_view expression);
ZONTAK_API void RE_DeletePattern(RE_PATTERN* pattern);

// Looks for the pattern anywhere in the text. A search that backtracks without end is given up and fails.
ZONTAK_API RE_RESULT RE_Match(const RE_PATTERN* pattern, std::u16string_view text);

struct RE_PatternDeleter {
  void operator()(RE_PATTERN* pattern) const { RE_DeletePattern(pattern); }
};
using RE_OwnedPattern = std::unique_ptr<RE_PATTERN, RE_PatternDeleter>;
