#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PageWords.h"
#include "dibrel/Strings.h"

namespace {

// '/' stands for a letter with no code, as a gap between paragraphs gives.
PageWords WordsOf(const std::u16string& text) {
  std::vector<_LS_LETTER> letters(text.size());
  for (size_t i = 0; i < text.size(); ++i) letters[i].charCode = text[i] == u'/' ? 0 : text[i];
  PageWords words;
  words.Add(letters);
  return words;
}

// A run is measured against the words shown before it. Bars of a redaction that a run parts with a blank lose
// nothing; a bar lost, or a letter lost beside bars, is text lost.
TEST(PageWords, ABarPartedFromTheNextIsNoLossButALostBarOrLetterIs) {
  const struct {
    std::u16string before, after;
    bool kept;
  } cases[] = {
      {u"und |||||||||||/Krafft", u"und ||| ||||||||/Krafft", true},
      {u"und |||||||||||/Krafft", u"und ||| |||||||/Krafft", false},
      {u"ab|||cd", u"ab ||| cd", true},
      {u"ab|||cd", u"a|||cd", false},
      {u"ab|||cd", u"ab|||c", false},
      {u"ab|||cd ab", u"ab|||cd", false},
  };
  for (const auto& [before, after, kept] : cases) {
    EXPECT_EQ(WordsOf(after).HasAllOf(WordsOf(before)), kept) << Utf8Str(before) << " -> " << Utf8Str(after);
  }
}

}  // namespace
