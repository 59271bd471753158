/*
 * Checks the plain page formatting that the setting Formatter.pf.simplePF turns on. Each test
 * describes a page with the fixture's builder, formats it once and reads the stored result back.
 * The last one tests the word comparison itself.
 */
#include <gmock/gmock.h>

#include "dorvu/Area.h"
#include "support/Format.h"
#include "support/ScopedSetting.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

class SimplePage : public testing::Test {
 protected:
  // Holds the setting for the length of each test.
  ScopedSetting simple{"Formatter.pf.simplePF", true};
  PageBuilder page;
};

TEST_F(SimplePage, EachZoneIsOneParagraphAndTheMarginsHugTheAreasAndFrames) {
  page.Text({2000, 8000, 9000, 12000}, "Lower");
  page.Text({1500, 2000, 9000, 4000}, "Upper");
  page.Frame({3000, 13000, 10000, 14000});
  page.Rule({100, 100}, {12000, 100});

  const FormattedPage result = Format(page);

  // The order is that of adding, although Lower stands below Upper.
  EXPECT_THAT(result.FirstWords(), ElementsAre("Lower", "Upper"));
  EXPECT_THAT(result.Frames(), SizeIs(1));
  EXPECT_THAT(result.RuleLines(), SizeIs(1));
  // The frame sets the right and bottom margins: 12240 - 10000 = 2240 and 15840 - 14000 = 1840.
  // The rule at 100 moves none.
  EXPECT_EQ(result.Margins(), (_LS_MARGIN{.top = 2000, .bottom = 1840, .right = 2240, .left = 1500}));
}

TEST_F(SimplePage, RunsTakeTenTimesTheRecognisedSizeAndKeepTheBoldness) {
  page.Label({1440, 1440}, "plain <b>bold</b> again", kBody.Font("Arial").Size(12));

  const std::vector<from_store::Run> runs = Format(page).Runs("plain");

  ASSERT_THAT(runs, SizeIs(3));
  EXPECT_FALSE(runs[0].IsBold());
  EXPECT_TRUE(runs[1].IsBold());
  EXPECT_EQ(runs[1].format.fontSize, 2400);  // 240 twips
  // The recognised Arial is not kept.
  EXPECT_EQ(runs[1].font, "Times New Roman");
}

TEST_F(SimplePage, TablesKeepTheirGrid) {
  const std::vector<std::vector<std::string>> rows = {{"Wide", "<", "Tall"}, {"", "two words", "^"}};
  page.Table({1440, 1440, 9000, 3000}, rows);

  const std::vector<FormattedTable> tables = Format(page).Tables();

  ASSERT_THAT(tables, SizeIs(1));
  EXPECT_EQ(tables[0].rows, rows);
}

TEST_F(SimplePage, OnlyPicturesThatOverlapTextAreMarked) {
  page.Text({1440, 1440, 5000, 3000}, "Text");
  // Reaches one twip into the text's corner, while the next picture only touches its lower edge.
  page.Picture({4999, 2999, 7000, 5000});
  page.Picture({1440, 3000, 5500, 5000});

  const FormattedPage result = Format(page);

  std::vector<uint32_t> flags;
  for (const FormattedBlock& area : result.Areas()) L_LAGetFlags(area.id, &flags.emplace_back());
  EXPECT_THAT(flags, ElementsAre(0, L_AF_OVERLAPPED_IMAGE, 0));
}

TEST_F(SimplePage, TheWordCheckNoticesLostAndExtraWords) {
  page.Label({1440, 1440}, "one two two");
  PageBuilder other;
  other.Label({1440, 1440}, "one two three");

  // Repeats count: the second "two" is extra.
  EXPECT_THAT(WordDifferences(other.Build(), Format(page)), ElementsAre("lost: three", "extra: two"));
}

}  // namespace
