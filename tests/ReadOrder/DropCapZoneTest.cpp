#include <gmock/gmock.h>

#include "support/Format.h"

namespace {

// A capital in a zone of its own, the gap away from four lines of text.
FormattedPage FormatWithCapital(int gap, int size = 48) {
  PageBuilder page;
  const tagRECT capital = page.Label({1440, 1300}, "\u201CT", kBody.Size(size)).Box();
  page.Zone({capital.right + gap, 1440, 10800, 2600}).Filler("he story", 4).Tight();
  return Format(page);
}

TEST(DropCapZone, JoinsTheParagraphBesideItWithAllLetters) {
  const FormattedPage result = FormatWithCapital(60);
  EXPECT_THAT(result.Areas(), testing::SizeIs(1)) << result;
  EXPECT_THAT(result.Texts(), testing::ElementsAre(testing::HasSubstr("he story"))) << result;
  EXPECT_EQ(result.RunWith("T").format.subSuperScript, L_SU_DROPCAP);
  EXPECT_NE(result.RunWith("story").format.subSuperScript, L_SU_DROPCAP);
}

// Marking the capital leaves the line's letters and measures as the join made them: the last line beside a capital
// as tall as the text does not break away into a paragraph of its own.
TEST(DropCapZone, TheTextBesideATallCapitalStaysOneParagraph) {
  const FormattedPage result = FormatWithCapital(60, 72);
  EXPECT_THAT(result.Texts(), testing::ElementsAre(testing::HasSubstr("he story"))) << result;
  EXPECT_EQ(result.RunWith("T").format.subSuperScript, L_SU_DROPCAP);
}

TEST(DropCapZone, FurtherAwayItIsNoDropCapital) {
  EXPECT_NE(FormatWithCapital(400).RunWith("T").format.subSuperScript, L_SU_DROPCAP);
}

}  // namespace
