#include <gmock/gmock.h>

#include "FontMapper/CharUsage.h"
#include "FontMapper/FontMapperData.h"
#include "Nupa/base/LetterArray.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/NupaPFont.h"

namespace {

constexpr int32_t kAdvance = 100;  // twips from one letter to the next
constexpr int32_t kLetterWidth = 120;

// One font whose letters each overlap the one before; `texts` are its runs, in order.
int32_t ScaleAfterCounting(const std::vector<std::u16string>& texts) {
  LetterArray letters;
  const auto font = MakeNode<NupaLFont>();
  font->m_numOfChoice = 1;
  font->m_pFont = MakeNode<NupaPFont>();
  for (const std::u16string& text : texts) {
    const auto run = MakeNode<NupaTextRun>();
    run->m_charFormat.textdirection = L_TD_LEFT_TO_RIGHT;
    run->m_Range = {letters.Count(), letters.Count() + static_cast<int32_t>(text.size())};
    for (const char16_t code : text) {
      _LS_LETTER letter;
      letter.charCode = code;
      letter.SetRect({letters.Count() * kAdvance, 1440, letters.Count() * kAdvance + kLetterWidth, 1680});
      letters.push_back(letter);
    }
    font->m_textRuns.push_back(run);
  }
  CollectCharStatistics(*font, letters);
  return font->m_pFont->m_Scale;
}

TEST(CharUsage, OverlapsAreCountedAcrossTheRunsOfAFontUntilASpace) {
  const std::vector<std::u16string> oneRun(1, std::u16string(20, u'x'));
  const std::vector<std::u16string> letterRuns(20, u"x");
  std::vector<std::u16string> spacedRuns(20, u"x");
  for (std::u16string& text : spacedRuns) text += u' ';

  EXPECT_EQ(ScaleAfterCounting(oneRun), kCondensedScale);
  EXPECT_EQ(ScaleAfterCounting(letterRuns), kCondensedScale);  // the font goes on where its last run ended
  EXPECT_EQ(ScaleAfterCounting(spacedRuns), 1000);
}

}  // namespace
