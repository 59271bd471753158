// The language codes of zones and letters.
#pragma once

#include <cstdint>
#include <string_view>

#include "dibrel/Api.h"
#include "dibrel/Result.h"

// The codes that are treated specially; Languages.cpp lists them all.
namespace kernel_language {
inline constexpr int16_t kNone = -1;
inline constexpr int16_t kEnglish = 0;
inline constexpr int16_t kJapanese = 119;
inline constexpr int16_t kChineseSimplified = 120;
inline constexpr int16_t kChineseTraditional = 121;
inline constexpr int16_t kKorean = 122;
inline constexpr int16_t kArabic = 124;
inline constexpr int16_t kHebrew = 125;

constexpr bool IsAsian(int language) { return language >= kJapanese && language <= kKorean; }
constexpr bool IsRightToLeft(int language) { return language == kArabic || language == kHebrew; }
}  // namespace kernel_language

struct LANGUAGE_INFO {
  std::string_view code;  // three capitals: "ENG", "JPN"
  std::string_view englishName;
};

// Fails for a code that no language has.
ZONTAK_API RECERR kRecGetLanguageInfo(int language, LANGUAGE_INFO* info);

// The code for a tag such as "de", "de-AT", "deu" or "chi_tra"; kNone when it is unknown.
ZONTAK_API int16_t LanguageFromTag(std::string_view tag);
