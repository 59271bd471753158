/*
 * Sorts characters into the classes that footnote marks are built from, and measures text by
 * leaving reference punctuation out. The tests look characters up in small fixed sets, partly
 * backed by the general character functions, and the measures are built on these tests. Nothing is
 * stored between calls.
 */
#include "ParaDetect/spacing/FootnoteText.h"

#include <algorithm>

#include "zontak/Characters.h"

namespace footnote_text {
namespace {

constexpr std::u16string_view kDashes = u"\u2013\u2014-\u00AD";
constexpr std::u16string_view kPunctuation = u"., -{}[]()\"'";
constexpr std::u16string_view kForbidden = u"^*.";
constexpr std::u16string_view kOpeningMarks = u"([ ";
constexpr std::u16string_view kClosingMarks = u")]\r\n\t";

bool IsIn(std::u16string_view set, char16_t code) { return set.find(code) != set.npos; }
bool IsDigitOrClosing(char16_t code) { return IsAsciiDigit(code) || IsIn(kClosingMarks, code); }

}  // namespace

bool IsDashChar(char16_t code) { return IsIn(kDashes, code); }
bool IsRefPunct(char16_t code) { return IsIn(kPunctuation, code) || ChrUIsPunct(code) || IsDashChar(code); }
bool IsForbiddenInRef(char16_t code) { return IsDashChar(code) || IsIn(kForbidden, code); }
bool IsNoteStartChar(char16_t code) { return IsIn(kOpeningMarks, code) || IsDigitOrClosing(code); }
// An empty text counts as uniform, and testing that first keeps text[0] valid.
bool IsAllSameChar(std::u16string_view text) { return text.empty() || text.find_first_not_of(text[0]) == text.npos; }

// "[1" and "1)2" are number tokens, but "1)" is not, since the last character must be a digit. A
// text that is empty or has only opening marks stops at the first test, before back() is reached.
bool IsNumberToken(std::u16string_view token) {
  const size_t first = token.find_first_not_of(kOpeningMarks);
  return first != token.npos && IsAsciiDigit(token[first]) && IsAsciiDigit(token.back()) &&
         std::ranges::all_of(token.substr(first), IsDigitOrClosing);
}

int RunTextLength(std::u16string_view text) {
  return static_cast<int>(std::ssize(text) - std::ranges::count_if(text, IsRefPunct));
}

int RunLastWordLength(std::u16string_view text) {
  // Searches from the end, skipping punctuation behind the word: "see word. " gives 4. Text with
  // nothing but punctuation gives 0.
  const auto wordEnd = std::find_if_not(text.rbegin(), text.rend(), IsRefPunct);
  return static_cast<int>(std::find_if(wordEnd, text.rend(), IsRefPunct) - wordEnd);
}

bool HasRunText(std::u16string_view text) {
  return std::ranges::any_of(text, [](char16_t code) { return !IsRefPunct(code); });
}

// The count stops at two.
bool RunHasTwoAlnum(std::u16string_view text) {
  int found = 0;
  for (const char16_t code : text) {
    if ((ChrUIsDigit(code) || ChrUIsAlpha(code)) && ++found == 2) return true;
  }
  return false;
}

}  // namespace footnote_text
