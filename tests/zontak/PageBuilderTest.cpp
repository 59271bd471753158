/*
 * Builds pages with PageBuilder and checks the letters, zones and tables that result. Positions
 * are mostly given in twips, and the expected numbers follow from the zone's edges, the indents
 * and the line spacing. BrokenRules covers what must hold for whole pages, while LineBoxes and
 * LetterAt pick out single lines and letters for measuring.
 */
#include <gmock/gmock.h>

#include "PageRules.h"
#include "dibrel/Strings.h"
#include "support/PageBuilder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives one box per line, starting a new one after each letter marked as the end of a line. Spaces
// don't extend a box, so its right edge is that of the last visible letter. Top and bottom remain
// those of the line's first letter and don't cover the whole line.
std::vector<tagRECT> LineBoxes(const CPage& page) {
  std::vector<tagRECT> lines;
  bool starts = true;
  for (const LETTER& letter : page.Letters().GetText()) {
    if (starts) lines.push_back(letter.Box());
    if (letter.code != u' ') lines.back().right = letter.Box().right;
    starts = (letter.layout & LETTER::kEndOfLine) != 0;
  }
  return lines;
}

TEST(PageBuilder, APageOfEverythingMeetsTheRulesAtAnyResolution) {
  PageBuilder page;
  page.Text({1440, 1440, 10800, 2000}, "Title", kTitle.Centred());
  page.Columns({1440, 2400, 10800, 6000}, {"Left x<sup>2</sup> <b>bold</b>", "Right"}, kBody.Justified());
  page.Table({1440, 6400, 10800, 8000}, {{"Name", "<", "Price"}, {"Tea", "green\nloose", "^"}, {"", "a", "b"}},
             {.text = kSmallPrint});
  page.Zone({600, 2400, 1000, 9000}, ZONETYPE::LeftText).Paragraph("Upwards along the edge");
  page.Zone({11000, 2400, 11400, 9000}, ZONETYPE::RightText).Paragraph("Downwards along it");
  page.Zone({1440, 8400, 6000, 9000}).Paragraph("שלום עולם", kBody.Language(kernel_language::kHebrew));
  page.Picture({6400, 8400, 10800, 12000});
  page.Rule({1440, 12400}, {10800, 12403});
  page.Frame({1400, 8300, 6100, 9100});

  // At 1440 dpi a pixel is a twip; the lower resolutions show whether the rules survive rounding.
  for (const int dpi : {1440, 300, 96}) EXPECT_THAT(BrokenRules(page.Build(dpi)), IsEmpty()) << dpi;
}

TEST(PageBuilder, TextStartsWithItsWordsAndFillsItsBox) {
  PageBuilder page;
  page.Text({1440, 1440, 5800, 4100}, "Left side", kBody.Justified());

  const std::vector<tagRECT> lines = LineBoxes(page.Build());
  // The box is 4100 - 1440 = 2660 twips high, which holds ten lines of 264 but not eleven.
  ASSERT_EQ(lines.size(), 10u);  // 264 twips apart
  // The tenth line ends the paragraph and need not reach the right edge.
  for (const tagRECT& line : std::span(lines).first(9)) {
    EXPECT_NEAR(line.left, 1440, 15);
    EXPECT_NEAR(line.right, 5800, 15);
  }
  const std::vector<std::string> words = page.Words();
  EXPECT_THAT(std::span(words).first(2), ElementsAre("Left", "side"));
  // Each word is followed by one space, the last word of a line included, so spaces and words are
  // equal in number.
  EXPECT_EQ(std::ssize(words), std::ranges::count(page.Build().Letters().GetText(), u' ', &LETTER::code));
}

TEST(PageBuilder, ParagraphsAreIndentedAlignedAndSpaced) {
  PageBuilder page;
  page.Zone({1000, 1000, 6000, 9000})
      .Filler("1.\tItem", 3, kBody.Hanging(400).SpaceAfter(200))
      .Paragraph("Middle", kBody.Centred());
  const CPage built = page.Build();

  const std::vector<tagRECT> lines = LineBoxes(built);
  ASSERT_EQ(lines.size(), 4u);
  // The hanging indent of 400 from the zone's left edge at 1000 puts both the text after the tab
  // and the second line at 1400.
  EXPECT_NEAR(LetterAt(built, u"Item").x, 1400, 15);
  EXPECT_NEAR(lines[1].left, 1400, 15);
  EXPECT_LT(lines[2].right, 5000);
  // For a centred line the two sides add up to those of the zone: 1000 + 6000.
  EXPECT_NEAR(lines[3].left + lines[3].right, 7000, 15);
  // The filler takes three lines, so the baselines are three line heights apart plus the space
  // after the paragraph.
  EXPECT_EQ(LetterAt(built, u"Middle").baseLine - LetterAt(built, u"Item").baseLine, 3 * 264 + 200);
  // A height of 300 has room for just one line of 264, and overflow must throw instead of dropping
  // text.
  EXPECT_THROW(page.Zone({0, 0, 1500, 300}).Paragraph("far too much text for one line"), std::length_error);
}

TEST(PageBuilder, TypewriterTextKeepsItsColumnsAndEmptyLines) {
  PageBuilder page;
  page.Typewriter({1200, 1200}, "\nHa    Hb\n\n  Hc");
  const CPage built = page.Build();

  // Runs of spaces and empty lines don't appear in the text. They survive only as distances: "Hb"
  // starts six columns of 120 after "Ha", and "Hc" stands two lines of 240 below it.
  EXPECT_THAT(ZoneTexts(built), ElementsAre("Ha Hb/Hc/"));
  EXPECT_NEAR(LetterAt(built, u"Hb").x - LetterAt(built, u"Ha").x, 6 * 120, 1);
  EXPECT_NEAR(LetterAt(built, u"Hc").x - LetterAt(built, u"Ha").x, 2 * 120, 1);
  EXPECT_EQ(LetterAt(built, u"Hc").baseLine - LetterAt(built, u"Ha").baseLine, 2 * 240);
}

TEST(Letters, AreInkTightAndCarryTheirFont) {
  PageBuilder page;
  page.Label({1000, 1000}, "Hxp <i>y</i><sup>2</sup> end", kBody.Font("Arial").Size(20).Color(0xFF).Link("url:a.org"));
  const CPage built = page.Build();

  const LETTER &capital = LetterAt(built, u"H"), &small = LetterAt(built, u"x"), &descender = LetterAt(built, u"p");
  // Size 20 is 400 twips, so the capital is about 276 high, the x 212, and the descender reaches
  // 84 below the baseline.
  EXPECT_NEAR(capital.height, 0.69 * 400, 4);
  EXPECT_NEAR(small.height, 0.53 * 400, 4);
  EXPECT_EQ(small.Box().bottom, small.baseLine);
  EXPECT_NEAR(descender.Box().bottom - descender.baseLine, 0.21 * 400, 4);
  const LETTER& raised = LetterAt(built, u"2");
  // A raised letter keeps the baseline of its line; only its box moves up.
  EXPECT_LT(raised.Box().bottom, raised.baseLine - 100);
  EXPECT_EQ(raised.fontFlags, LETTER::kSuperscript | LETTER::kSansSerif | LETTER::kProportional);

  // Finds the space before "end". Its box fills the gap between its neighbours exactly, and it has
  // the font of the text after the superscript, not that of the superscript.
  const LETTER& gap = LetterAt(built, u" end");
  EXPECT_EQ(gap.x, raised.Box().right);
  EXPECT_EQ(gap.Box().right, LetterAt(built, u"end").x);
  EXPECT_EQ(gap.fontFlags & LETTER::kSuperscript, 0);
  EXPECT_EQ(built.Letters().FontName(capital), "Arial");
  EXPECT_EQ(built.Letters().Color(capital.foregroundIndex), 0xFFu);
  EXPECT_FALSE(IsKernelColor(built.Letters().Color(capital.backgroundIndex)));
  EXPECT_EQ(built.Letters().GetLink(built.Letters().GetLink_ndx(gap)), "url:a.org");
}

TEST(Letters, BulletsAndLineEndHyphensAreMarked) {
  // A bullet counts only at the start of a line, so the second one in "• one • two" is unmarked,
  // as is the dash that merely begins a continued line. Of the hyphens, only one that splits a
  // word at a line end counts, not one after a digit or a space.
  const struct {
    const char* text;
    const char* marked;
  } kCases[] = {
      {"• one • two", "•"}, {"- one\n- two", "--"},  {"text\n– by chance", ""},       {"list:\n* one\n* two", "**"},
      {"-5 degrees", ""},   {"hy-\nphen-ated", "-"}, {"pages 3-\n5 and -\nmore", ""},
  };
  for (const auto& [text, marked] : kCases) {
    PageBuilder page;
    page.Label({1000, 1000}, text);
    const CPage built = page.Build();
    std::u16string found;
    for (const LETTER& letter : built.Letters().GetText()) {
      if (letter.attributes != 0) found += letter.code;
    }
    EXPECT_EQ(Utf8Str(found), marked) << text;
  }
}

TEST(Tables, RightToLeftCellsComeInReadingOrderAndSortingKeepsLettersWithTheirCells) {
  PageBuilder builder;
  builder.Table({1000, 1000, 5000, 2000}, {{"a", "b"}, {"c", "d"}});
  builder.Table({1000, 3000, 5000, 4000}, {{"a", "b"}, {"c", "d"}}).properties.language = kernel_language::kArabic;
  CPage page = builder.Build();
  EXPECT_THAT(ZoneTexts(page), ElementsAre("a|b|c|d|", "b|a|d|c|"));

  // Reverses the cells in each row of the first table; the Arabic one is already in that order and
  // must not change. The letters have to be sorted afterwards, or they would no longer be grouped
  // by cell in ascending order.
  for (CZone& zone : page.OCRZones()) zone.table->SortRTL();
  SortLettersByCells(page);

  EXPECT_THAT(ZoneTexts(page), ElementsAre("b|a|d|c|", "b|a|d|c|"));
  // Cell rectangles are relative to the table, here 4000 by 1000, so the upper right cell starts
  // at 2000, 0.
  EXPECT_EQ(page.OCRZone(0)->table->GetCellInfo(LetterAt(page, u"b").cell)->rect, (tagRECT{2000, 0, 4000, 500}));
  EXPECT_THAT(BrokenRules(page), IsEmpty());
}

}  // namespace
