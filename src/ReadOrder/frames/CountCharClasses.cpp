/*
 * Counts the characters of a text by class in one pass, using plain range tests for ASCII where
 * the library's classes could differ.
 */
#include "ReadOrder/frames/CountCharClasses.h"

#include "zontak/Characters.h"

namespace {

constexpr char16_t kLastAscii = 0x7F;

bool IsDigit(char16_t code) { return code >= u'0' && code <= u'9'; }

bool IsSpace(char16_t code) {
  return code > kLastAscii ? ChrUIsSpace(code) : code == u' ' || (code >= u'\t' && code <= u'\r');
}

bool IsPunctuation(char16_t code) {
  return code > kLastAscii ? ChrUIsPunct(code) : code >= u'!' && code <= u'~' && !ChrUIsAlNum(code);
}

}  // namespace

CharClassCounts CountCharClasses(std::u16string_view text) {
  CharClassCounts counts;
  // Without a NUL, find gives npos and substr takes the whole text. For "a1 $" the length is 4 and
  // each class counts 1.
  for (const char16_t code : text.substr(0, text.find(u'\0'))) {
    ++counts.length;
    counts.spaces += IsSpace(code);
    counts.letters += ChrUIsAlpha(code);
    counts.digits += IsDigit(code);
    counts.punctuation += IsPunctuation(code);
  }
  return counts;
}
