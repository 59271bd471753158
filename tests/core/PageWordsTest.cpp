#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/PageWords.h"
#include "dibrel/Strings.h"

namespace {

// '/' stands for a letter with no code, as a gap between paragraphs gives, and '~' for a line-end hyphen marked soft.
PageWords WordsOf(const std::u16string& text) {
  std::vector<_LS_LETTER> letters(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    letters[i].charCode = text[i] == u'/' ? 0 : text[i] == u'~' ? u'-' : text[i];
    if (text[i] == u'~') letters[i].makeUp = L_MU_SOFTHYPHEN | L_MU_ENDOFLINE;
  }
  PageWords words;
  words.Add(letters);
  return words;
}

// What a run shows after `before`, and whether it keeps every word shown before it.
struct RunCase {
  std::u16string before, after;
  bool kept;
};

void ExpectKept(std::span<const RunCase> runs) {
  for (const auto& [before, after, kept] : runs) {
    EXPECT_EQ(WordsOf(after).HasAllOf(WordsOf(before)), kept) << Utf8Str(before) << " -> " << Utf8Str(after);
  }
}

// A run is measured against the words shown before it. Bars of a redaction that a run parts with a blank lose
// nothing; a bar lost, or a letter lost beside bars, is text lost.
TEST(PageWords, ABarPartedFromTheNextIsNoLossButALostBarOrLetterIs) {
  const RunCase runs[] = {
      {u"und |||||||||||/Krafft", u"und ||| ||||||||/Krafft", true},
      {u"und |||||||||||/Krafft", u"und ||| |||||||/Krafft", false},
      {u"ab|||cd", u"ab ||| cd", true},
      {u"ab|||cd", u"a|||cd", false},
      {u"ab|||cd", u"ab|||c", false},
      {u"ab|||cd ab", u"ab|||cd", false},
  };
  ExpectKept(runs);
}

// The page's text hides a line-end hyphen marked soft and reads the word on behind it. A run that parts such a word,
// with a blank or at a paragraph's end, loses it; one that joins a word the page showed parted, or parts one at a
// hyphen that showed, loses nothing.
TEST(PageWords, AWordJoinedAtAHiddenHyphenIsLostWhereARunPartsIt) {
  const RunCase runs[] = {
      {u"fora~mina", u"fora~mina", true},
      {u"fora~mina", u"fora- mina", false},
      {u"fora~mina", u"fora-/mina", false},
      {u"fora~mina fora~mina", u"fora~mina fora- mina", false},
      {u"trong-/ly", u"trong~ly", true},
      {u"trong- ly trong- ly", u"trong~ly trong- ly", true},
      {u"well-known", u"well- known", true},
      {u"fora~ mina", u"fora- mina", true},  // no word goes on behind the hyphen
      {u"com~mis~sion", u"com~mis-/sion", false},
      {u"com~mis~sion", u"com~mis~sion", true},
  };
  ExpectKept(runs);
}

}  // namespace
