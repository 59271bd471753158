// The layout of whole pages, from the recognised zones to the store.
#include <gmock/gmock.h>

#include "dorvu/Store.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"
#include "zontak/Languages.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr tagRECT kTitleBox{1800, 1440, 10300, 2100};
constexpr tagRECT kLeft{1800, 2400, 5800, 11400};
constexpr tagRECT kRight{6300, 2400, 10300, 11400};
constexpr TextStyle kProse = kBody.Justified();

// A failing step would leave a page that is merely poorer. So failures are passed on, and every checkpoint is checked.
FormattedPage Layout(const PageBuilder& page) {
  const ScopedSettingsCollection settings;
  const TempDirectory directory;
  const std::string findings = directory.Path("findings.txt").string();
  const ScopedSetting debug("Formatter.pf.debug", true), check("Formatter.pf.debug.check", true),
      checkLayout("Formatter.pf.debug.check.rod", true), list("Formatter.pf.debug.check.list", true),
      log("Formatter.pf.debug.statistics", true), logName("Formatter.pf.debug.statistics.filePathType", 0),
      logPath("Formatter.pf.debug.statistics.statisticsFilePath", findings);

  TestDocument document;
  document.Formatter().GetSetting()->SetRethrowOnError(true);
  const FormattedPage result = document.Add(page);
  EXPECT_EQ(directory.Read("findings.txt"), "") << result;
  return result;
}

// Growing gives a block a little room around its zone.
MATCHER_P(Hugs, zone, "lies closely around " + testing::PrintToString(zone)) {
  constexpr int kRoom = 200;
  const tagRECT& box = arg.box;
  return std::max({std::abs(box.left - zone.left), std::abs(box.top - zone.top), std::abs(box.right - zone.right),
                   std::abs(box.bottom - zone.bottom)}) <= kRoom;
}

MATCHER_P(StartsWithWord, word, "") { return !arg.firstWords.empty() && arg.firstWords.front() == word; }

TEST(PageLayout, TwoZonesSideBySideAreColumnsFromLeftToRight) {
  PageBuilder page;
  page.Text(kRight, "Right", kProse);
  page.Text(kLeft, "Left", kProse);

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.ColumnCounts(), ElementsAre(2)) << result;
  EXPECT_THAT(result.Columns(), ElementsAre(Hugs(kLeft), Hugs(kRight))) << result;
  EXPECT_THAT(result.FirstWords(), ElementsAre("Left", "Right"));
  EXPECT_EQ(result.Margins().left, result.Columns().front().box.left);
  EXPECT_EQ(result.Margins().right, result.Size().width - result.Columns().back().box.right);
}

TEST(PageLayout, TitleOverTwoColumnsIsABandOfItsOwnWhateverTheZoneOrder) {
  const std::pair<tagRECT, const char*> zones[] = {{kTitleBox, "Title"}, {kLeft, "Left"}, {kRight, "Right"}};
  std::array order{0, 1, 2};
  do {
    PageBuilder page;
    for (const int index : order) page.Text(zones[index].first, zones[index].second, index == 0 ? kTitle : kProse);

    const FormattedPage result = Layout(page);

    EXPECT_THAT(result.ColumnCounts(), ElementsAre(1, 2)) << result;
    EXPECT_THAT(result.FirstWords(), ElementsAre("Title", "Left", "Right")) << result;
    const std::vector<FormattedBlock> bands = result.Blocks(L_OT_LMULTICOLUMN);
    EXPECT_EQ(bands.front().box.bottom, bands.back().box.top) << "the bands grow until they meet";
  } while (std::ranges::next_permutation(order).found);
}

TEST(PageLayout, NearlyEqualColumnsBecomeEqual) {
  PageBuilder page;
  page.Text(kLeft, "Left", kProse);
  page.Text({6300, 2400, 10340, 11400}, "Right", kProse);

  const std::vector<FormattedBlock> columns = Layout(page).Columns();

  ASSERT_THAT(columns, SizeIs(2));
  EXPECT_EQ(Width(columns[0].box), Width(columns[1].box));
  EXPECT_GE(Width(columns[0].box), 4040);
}

TEST(PageLayout, AlignedBandsAreReadAsOne) {
  PageBuilder page;
  page.Columns({1800, 2400, 10300, 6750}, {"First", "Third"}, kProse, 500);
  page.Columns({1800, 7050, 10300, 11400}, {"Second", "Fourth"}, kProse, 500);

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.ColumnCounts(), ElementsAre(2)) << result;
  EXPECT_THAT(result.Columns(), ElementsAre(Hugs(kLeft), Hugs(kRight))) << result;
  EXPECT_THAT(result.Text(), testing::ContainsRegex("First.*Second.*Third.*Fourth"));
}

TEST(PageLayout, RuleInTheGutterSeparatesTheColumns) {
  PageBuilder page;
  page.Text(kLeft, "Left", kProse);
  page.Text(kRight, "Right", kProse);
  page.Rule({6050, 2450}, {6050, 11350});

  const FormattedPage result = Layout(page);

  ASSERT_THAT(result.ColumnCounts(), ElementsAre(2)) << result;
  ASSERT_THAT(result.RuleLines(), SizeIs(1)) << result;
  const LS_OBJID band = result.Blocks(L_OT_LMULTICOLUMN).front().id;
  EXPECT_THAT(from_store::Children(band), testing::Contains(result.RuleLines().front().id)) << result;
}

TEST(PageLayout, FewLevelLinesAcrossANarrowGapAreJoined) {
  PageBuilder page;
  page.Zone({1800, 2400, 3300, 3200}).Paragraph("Sender\nReceiver\nSubject");
  page.Zone({3600, 2400, 6600, 3200}).Paragraph("The garden club\nAll of its members\nThe autumn fair");
  page.Text({1800, 6000, 10300, 11400}, "Body", kProse);

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.ColumnCounts(), ElementsAre(1)) << result;
  EXPECT_THAT(result.Tables(), IsEmpty()) << result;
  EXPECT_THAT(result.Text(), testing::ContainsRegex("^Sender.The garden club.Receiver.All of its members.Subject.The"));
}

// Formatting writes a soft break behind each line of a centred paragraph but its last. Formatted again under settings
// that join lines into rows, where the first run kept the zones apart, the break must not cut the joined row: the text
// behind it would be lost. A page whose logical page no run marked with its settings, as one stored before runs kept
// them, keeps the rows that its run read apart, as it did then.
TEST(PageLayout, LinesJoinedOnAFormattedPageKeepTheTextBehindASoftBreak) {
  for (const bool marked : {true, false}) {
    PageBuilder page;
    ZoneBuilder title = page.Zone({1440, 1440, 4600, 2400});
    title.Paragraph("Annual report\nfor the year", kBody.Centred());
    ZoneBuilder number = page.Zone({4700, 1440, 7100, 2400});
    number.Paragraph("page seven");
    page.Text({1440, 3000, 10800, 9000}, "Body", kProse);
    // Zones of known print, whose lines keep their ends as they are.
    title.Properties().fillingMethod = number.Properties().fillingMethod = 1;

    TestDocument document;
    document.Formatter().GetSetting()->SetKeepZoneOrder(true);
    const FormattedPage result = document.Add(page);
    ASSERT_THAT(result.Texts(), testing::Contains("page seven")) << result;  // kept apart
    const std::string text = result.Text();
    if (!marked) ASSERT_EQ(L_LPGSetPageSettings(result.LogicalPage(), L_NO_PAGE_SETTINGS), RECERR::Ok);

    const UniquePageFormatter again(PageFormatter::Create());
    ASSERT_EQ(again->FormatPageInPlace(result.Id()), RECERR::Ok);

    EXPECT_THAT(WordDifferences(page.Build(), result), IsEmpty()) << result;
    if (marked) {
      EXPECT_THAT(result.Text(), testing::ContainsRegex("^Annual report.*page seven.*for the year")) << result;
    } else {
      EXPECT_EQ(result.Text(), text) << result;
    }
  }
}

TEST(PageLayout, NarrowZonesFarApartAreATable) {
  PageBuilder page;
  page.Zone({1800, 2400, 2800, 4000}).Paragraph("Beans\nLeeks\nOnions\nPeas\nRadish\nSwede");
  page.Zone({5800, 2400, 8300, 4000}).Paragraph("in May\nin April\nin March\nin June\nall summer\nin late spring");

  const FormattedPage result = Layout(page);

  const std::vector<FormattedTable> tables = result.Tables();
  ASSERT_THAT(tables, SizeIs(1)) << result;
  EXPECT_THAT(tables.front().rows,
              ElementsAre(ElementsAre(testing::StartsWith("Beans"), testing::StartsWith("in May"))));
  EXPECT_THAT(result.ColumnCounts(), ElementsAre(1));
}

TEST(PageLayout, APageOfProseIsNeitherTableNorPicture) {
  PageBuilder page;
  page.Text({1800, 1440, 10300, 2000}, "Title", kTitle);
  page.Text({1800, 2400, 10300, 4200}, "One", kProse);
  page.Text({1800, 4800, 10300, 6000}, "Two", kProse);
  page.Text({1800, 6300, 10300, 8100}, "Three", kProse);
  page.Text({1800, 8700, 5800, 14000}, "Left", kProse);
  page.Text({6300, 8700, 10300, 14000}, "Right", kProse);

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.Tables(), IsEmpty()) << result;
  EXPECT_THAT(result.Pictures(), IsEmpty()) << result;
  EXPECT_THAT(result.Text(), testing::ContainsRegex("^Title.*One.*Two.*Three.*Left.*Right")) << result;
}

TEST(PageLayout, StackedZonesJoinOnlyWhenTheyShareTheirLanguage) {
  constexpr int kGerman = 1;
  constexpr tagRECT kUpper{1800, 2400, 10300, 6000}, kLower{1800, 6200, 10300, 11400};
  const auto areasWith = [&](int lowerLanguage) {
    PageBuilder page;
    page.Text(kUpper, "Upper", kProse);
    page.Text(kLower, "Lower", kProse.Language(lowerLanguage));
    return Layout(page).Areas();
  };

  EXPECT_THAT(areasWith(kernel_language::kEnglish), ElementsAre(Hugs(tagRECT{1800, 2400, 10300, 11400})));
  EXPECT_THAT(areasWith(kGerman), ElementsAre(Hugs(kUpper), Hugs(kLower)));
}

TEST(PageLayout, LineNumbersStayOutsideTheColumns) {
  PageBuilder page;
  std::string numbers = "1";
  for (int line = 2; line <= 30; ++line) numbers += "\n" + std::to_string(line);
  page.Zone({700, 2400, 1400, 11400}).Paragraph(numbers).Properties().flags |= CZone::kMarked;
  page.Text(kLeft, "Left", kProse);
  page.Text(kRight, "Right", kProse);

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.Columns(), ElementsAre(Hugs(kLeft), Hugs(kRight))) << result;
  EXPECT_THAT(result.Areas(),
              testing::Contains(testing::AllOf(StartsWithWord("1"), Hugs(tagRECT{700, 2400, 1400, 11400}))))
      << result;
}

TEST(PageLayout, VerticalPageGetsItsColumnsAndIsSavedAsItCame) {
  constexpr tagRECT kUpper{1800, 2400, 10300, 6400}, kLower{1800, 6900, 10300, 10900};
  PageBuilder page;
  page.Zone(kLower, ZONETYPE::VerticalText).Fill("Lower", kProse);
  page.Zone(kUpper, ZONETYPE::VerticalText).Fill("Upper", kProse);

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.ColumnCounts(), ElementsAre(2)) << result;
  EXPECT_THAT(result.Columns(), ElementsAre(Hugs(kUpper), Hugs(kLower))) << result;
  EXPECT_THAT(result.Areas(), ElementsAre(StartsWithWord("Upper"), StartsWithWord("Lower"))) << result;
  EXPECT_EQ(result.Size().width, PageBuilder::kLetter.cx);
  for (const FormattedBlock& area : result.Areas()) {
    _LE_TEXTDIRECTION direction = L_TD_NOSET;
    L_LAGetTextDirection(area.id, &direction);
    EXPECT_EQ(direction, L_TD_VERTICAL);
  }
}

TEST(PageLayout, RightToLeftPageStartsWithItsRightColumn) {
  PageBuilder page;
  page.Text(kLeft, "Left", kProse.Language(kernel_language::kHebrew));
  page.Text(kRight, "Right", kProse.Language(kernel_language::kHebrew));

  const FormattedPage result = Format(page);  // the line check objects to every right-to-left line

  EXPECT_THAT(result.Columns(), ElementsAre(Hugs(kRight), Hugs(kLeft))) << result;
  EXPECT_THAT(result.FirstWords(), ElementsAre("Right", "Left")) << result;
}

TEST(PageLayout, KeptZoneOrderHoldsAgainstTheGeometry) {
  const ScopedSetting keep("Formatter.pf.rod.keepZoneOrder", true);
  PageBuilder page;
  page.Text(kTitleBox, "Title", kTitle);
  page.Text(kRight, "Right", kProse);
  page.Text(kLeft, "Left", kProse);

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.FirstWords(), ElementsAre("Title", "Right", "Left")) << result;
}

TEST(PageLayout, TableZoneIsOneMemberOfTheReadingOrder) {
  PageBuilder page;
  page.Text({1800, 6000, 10300, 9000}, "After", kProse);
  page.Table({1800, 4400, 10300, 5600}, {{"Name", "Price"}, {"Tea", "2.50"}});
  page.Text({1800, 1440, 10300, 4000}, "Before", kProse);

  const FormattedPage result = Layout(page);

  const std::vector<FormattedBlock> groups = result.Groups(L_GT_AREA);
  ASSERT_THAT(groups, SizeIs(3)) << result;
  EXPECT_THAT(from_store::Children(groups[1].id), ElementsAre(result.Tables().at(0).id));
  EXPECT_THAT(result.FirstWords(), ElementsAre("Before", "Name", "Price", "Tea", "2.50", "After"));
}

TEST(PageLayout, NarrowBorderedBoxIsAFrameGroupOfItsAreas) {
  constexpr int kGerman = 1;
  PageBuilder page;
  page.Text({1440, 1440, 10800, 5000}, "Before", kProse);
  page.Frame({3900, 5400, 8300, 9600});
  page.Text({4100, 5600, 8100, 7400}, "Boxed", kProse);
  page.Text({4100, 7600, 8100, 9400}, "Gerahmt", kProse.Language(kGerman));
  page.Text({1440, 10000, 10800, 14000}, "After", kProse);

  const FormattedPage result = Layout(page);

  const std::vector<FormattedBlock> frames = result.Groups(L_GT_FRAME);
  ASSERT_THAT(frames, SizeIs(1)) << result;
  EXPECT_THAT(from_store::Children(frames.front().id), SizeIs(2)) << result;
  EXPECT_THAT(frames.front().firstWords, ElementsAre("Boxed", "Gerahmt"));
}

TEST(PageLayout, BlocksThatShareAnAscenderAreReadFromTheTopDown) {
  std::string hocr = "<html><body><div class='ocr_page' title='bbox 0 0 2500 3300'>";
  for (int block = 0; block < 3; ++block) {
    const int top = 300 + block * 400;
    hocr += StrFormat("<div class='ocr_carea' title='bbox 300 %d 2200 %d'>", top - 10, top + 405);
    for (int y = top; y < top + 400; y += 50) {
      hocr += StrFormat("<span class='ocr_line' title='bbox 300 %d 2200 %d'>block%d %s</span>", y, y + 42, block,
                        "of running text that fills its line from the left margin right up to the other one");
    }
    hocr += "</div>";
  }

  const FormattedPage result = Format(ParseHocr(hocr + "</div></body></html>", "page.hocr").at(0));

  EXPECT_THAT(result.Areas(), SizeIs(1)) << result;
  EXPECT_THAT(result.Text(), testing::ContainsRegex("^(block0 [^0-9]*){8}(block1 [^0-9]*){8}block2"));
}

// Over a hundred zones are first joined in pairs.
TEST(PageLayout, PageOfVeryManyZonesKeepsItsOrder) {
  constexpr int kZones = 110, kPitch = 130;
  PageBuilder page;
  std::string expected;
  for (int zone = 0; zone < kZones; ++zone) {
    const int top = 700 + zone * kPitch;
    page.Text({1800, top, 10300, top + kPitch - 4}, "z" + std::to_string(zone), kBody.Size(5));
    expected += "z" + std::to_string(zone) + " .*";
  }

  const FormattedPage result = Layout(page);

  EXPECT_THAT(result.Text(), testing::ContainsRegex(expected));
  EXPECT_THAT(result.ColumnCounts(), ElementsAre(1)) << result;
}

}  // namespace
