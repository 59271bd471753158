// Whether two texts differ by no more than a few recognition errors.
#pragma once

#include <string>
#include <string_view>

// Gives the character that stands for another in a comparison, or 0 to drop it.
using HFCharMapper = char16_t (*)(char16_t);

char16_t IdentityCharMapper(char16_t c);
// Drops line breaks and makes a tab a space.
char16_t MapCharForSimilarity(char16_t c);
// Drops line breaks and tabs.
char16_t MapCharDropBreaks(char16_t c);

// Whether the texts have as many words, and one holds a redaction's bars where the other holds a word of letters. Such
// texts are never alike, however few letters they differ in: a page whose header shows a word as bars would be given a
// header that reads the word.
bool HoldsBarsForLetters(std::u16string_view textA, std::u16string_view textB);

class CTextSimilarity {
 public:
  CTextSimilarity(std::u16string_view textA, std::u16string_view textB, HFCharMapper mapper = IdentityCharMapper);

  // Whether the first way found to edit one into the other costs at most half the length of the longer.
  bool Compute() const;

  const std::u16string& TextA() const { return m_textA; }
  const std::u16string& TextB() const { return m_textB; }

 private:
  std::u16string m_textA;
  std::u16string m_textB;
};
