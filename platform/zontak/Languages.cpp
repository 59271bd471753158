/*
 * Translates between the kernel's language numbers and the names and tags of languages. Both
 * lookups search the one table kLanguages from the top, by number for the names and by tag for the
 * number, so a new language needs just a new row there. Tags are brought into the table's spelling
 * first and then shortened until one matches.
 */
#include "zontak/Languages.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// A row with fewer than four tags has empty strings in the rest of the array, which
// LanguageFromTag must not match.
struct Language {
  int16_t number;
  LANGUAGE_INFO info;
  std::array<std::string_view, 4> tags;
};

// Tags must be in lower case with hyphens, as NormalisedTagCharacter leaves them, and a tag in two
// rows would find the first. The numbers have gaps, such as 46 to 118 and 123, so they cannot
// serve as indexes into the table.
constexpr Language kLanguages[] = {
    {0, {"ENG", "English"}, {"en", "eng"}},
    {1, {"GER", "German"}, {"de", "deu", "ger", "frk"}},
    {2, {"FRE", "French"}, {"fr", "fra", "fre"}},
    {3, {"DUT", "Dutch"}, {"nl", "nld", "dut"}},
    {4, {"NOR", "Norwegian"}, {"no", "nb", "nn", "nor"}},
    {5, {"SWE", "Swedish"}, {"sv", "swe"}},
    {6, {"FIN", "Finnish"}, {"fi", "fin"}},
    {7, {"DAN", "Danish"}, {"da", "dan"}},
    {8, {"ICE", "Icelandic"}, {"is", "isl"}},
    {9, {"POR", "Portuguese"}, {"pt", "por"}},
    {10, {"SPA", "Spanish"}, {"es", "spa"}},
    {11, {"CAT", "Catalan"}, {"ca", "cat"}},
    {12, {"GAL", "Galician"}, {"gl", "glg"}},
    {13, {"ITA", "Italian"}, {"it", "ita"}},
    {14, {"MAL", "Maltese"}, {"mt", "mlt"}},
    {15, {"GRE", "Greek"}, {"el", "ell", "grc"}},
    {16, {"POL", "Polish"}, {"pl", "pol"}},
    {17, {"CZE", "Czech"}, {"cs", "ces"}},
    {18, {"SLK", "Slovak"}, {"sk", "slk"}},
    {19, {"HUN", "Hungarian"}, {"hu", "hun"}},
    {20, {"SLN", "Slovenian"}, {"sl", "slv"}},
    {21, {"CRO", "Croatian"}, {"hr", "hrv"}},
    {22, {"ROM", "Romanian"}, {"ro", "ron"}},
    {23, {"ALB", "Albanian"}, {"sq", "sqi"}},
    {24, {"TUR", "Turkish"}, {"tr", "tur"}},
    {25, {"EST", "Estonian"}, {"et", "est"}},
    {26, {"LAV", "Latvian"}, {"lv", "lav"}},
    {27, {"LIT", "Lithuanian"}, {"lt", "lit"}},
    {28, {"ESP", "Esperanto"}, {"eo", "epo"}},
    {29, {"SRL", "Serbian"}, {"sr-latn", "srp-latn"}},
    {30, {"SRB", "Serbian (Cyrillic)"}, {"sr", "srp"}},
    {31, {"MAC", "Macedonian"}, {"mk", "mkd"}},
    {32, {"MOL", "Moldavian"}, {"mo", "mol"}},
    {33, {"BUL", "Bulgarian"}, {"bg", "bul"}},
    {34, {"BEL", "Byelorussian"}, {"be", "bel"}},
    {35, {"UKR", "Ukrainian"}, {"uk", "ukr"}},
    {36, {"RUS", "Russian"}, {"ru", "rus"}},
    {37, {"LAT", "Latin"}, {"la", "lat"}},
    {38, {"WEL", "Welsh"}, {"cy", "cym"}},
    {39, {"IRI", "Irish"}, {"ga", "gle"}},
    {40, {"GAE", "Scottish Gaelic"}, {"gd", "gla"}},
    {41, {"MAY", "Malay"}, {"ms", "msa"}},
    {42, {"TAG", "Tagalog"}, {"tl", "tgl", "fil"}},
    {43, {"SWA", "Swahili"}, {"sw", "swa"}},
    {44, {"ZUL", "Zulu"}, {"zu", "zul"}},
    {45, {"AFR", "Afrikaans"}, {"af", "afr"}},
    {119, {"JPN", "Japanese"}, {"ja", "jpn"}},
    {120, {"CHS", "Simplified Chinese"}, {"zh", "zho", "chi"}},
    {121, {"CHT", "Traditional Chinese"}, {"zh-hant", "zh-tw", "zh-hk", "chi-tra"}},
    {122, {"KRN", "Korean"}, {"ko", "kor"}},
    {124, {"ARA", "Arabic"}, {"ar", "ara"}},
    {125, {"HEB", "Hebrew"}, {"he", "iw", "heb"}},
};

// Changes ASCII letters alone and does not depend on the locale; "chi_tra" becomes "chi-tra".
char NormalisedTagCharacter(char c) {
  if (c == '_') return '-';
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

RECERR kRecGetLanguageInfo(int language, LANGUAGE_INFO* info) {
  // The number is compared as an int, without narrowing, so 65536 does not pass for language 0. On
  // failure `info` is left untouched.
  const auto found = std::ranges::find(kLanguages, language, &Language::number);
  if (info == nullptr || found == std::end(kLanguages)) return RECERR::InvalidParameter;
  *info = found->info;
  return RECERR::Ok;
}

int16_t LanguageFromTag(std::string_view tag) {
  std::string wanted(tag);
  std::ranges::transform(wanted, wanted.begin(), NormalisedTagCharacter);
  // An unknown tag falls back on ever shorter ones: "zh-hant-mo", "zh-hant", "zh".
  while (!wanted.empty()) {
    // Whole tags are compared, longest form first: "sr_Latn_RS" becomes "sr-latn-rs", fails, and
    // then matches "sr-latn" as 29 before "sr" could give 30. The loop ends at an empty string,
    // which would otherwise match the unused tags of the first row and give English.
    for (const Language& language : kLanguages) {
      if (std::ranges::find(language.tags, wanted) != language.tags.end()) return language.number;
    }
    // Drops the last part, so "de-at" becomes "de" and gives 1. A tag without a hyphen becomes
    // empty, which ends the search with kNone.
    const size_t dash = wanted.rfind('-');
    wanted.resize(dash == std::string::npos ? 0 : dash);
  }
  return kernel_language::kNone;
}
