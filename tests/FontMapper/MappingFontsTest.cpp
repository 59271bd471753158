/*
 * Builds small pages, turns them into the node tree and runs MappingFonts on it, then looks at the
 * text runs that come out: where they begin and end, and the face, size, baseline and scale they
 * carry. A test prepares the page through its letters, physical fonts and zones first and maps it
 * afterwards, because the mapping reads that state. Settings are overridden by scoped objects
 * declared ahead of the page. The last tests need no page: they feed tables of values to the size
 * decision, the host's font values and the names used for debugging.
 */
#include <gmock/gmock.h>

#include "FontMapper/DecideFontSize.h"
#include "FontMapper/FontDebugNames.h"
#include "FontMapper/MappingFonts.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "morvat/FontCollection.h"
#include "support/ConvertedPage.h"
#include "support/ScopedSetting.h"

namespace {

using testing::ElementsAre;
using testing::Field;

// Map and RunTexts both run the mapping on the tree in place, so a test calls one of them, once
// for a page, after its last change to letters or fonts.
struct MappedPage : ConvertedPage {
  using ConvertedPage::ConvertedPage;

  // As from a recogniser that knows nothing of fonts.
  MappedPage& Anonymous() {
    // With an unknown name, an untrusted size and no style bits, the mapping has to find the font
    // from the letters themselves. The page returns itself so that Map can follow in the same
    // expression.
    for (const auto& [id, font] : Physical().m_fontMap) {
      font->m_FontName = u"No Such Font";
      font->m_trustedFontSize = false;
      font->m_pFont.style = 0;
    }
    return *this;
  }

  std::vector<Ref<NupaTextRun>> Map() {
    MappingFonts(settings, *header);
    return CollectNodes<NupaTextRun>(*header);
  }

  std::vector<std::string> RunTexts() {
    std::vector<std::string> texts;
    // A run holds only a range of indices, so its text is read from the page's letter array, with
    // high one past the last letter.
    for (const auto& run : Map())
      texts.push_back(Utf8Str(Physical().m_letterArray.Text(run->m_Range.low, run->m_Range.high)));
    return texts;
  }
};

// The face comes from the logical font that the mapping gave the run, not from the name in the
// physical font. The run must already have its font, so this works only after Map.
std::string FaceOf(const Ref<NupaTextRun>& run) { return Utf8Str(run->m_font.As<NupaLFont>()->m_fontAttr.name); }

// The zone ends at y = 4000, so tests that need a second, rarer font put their labels at 6000 and
// below.
PageBuilder FullZone(const TextStyle& style) {
  PageBuilder page;
  page.Text({1440, 1440, 9000, 4000}, "Text", style);
  return page;
}

// A line break reads as a space, so the text is "one two three four five ". The font changes after
// "one " and after "two three ", and the line ends after "four ", which makes four runs. The space
// behind "three" stands outside the bold markup, yet it belongs to the bold run.
TEST(MappingFonts, RunsEndWithTheirFontOrLineAndHangUnderTheirZone) {
  PageBuilder page;
  page.Zone({1440, 1440, 9000, 4000}).Paragraph("one <b>two three</b> four\nfive");
  MappedPage mapped(page);

  EXPECT_THAT(mapped.RunTexts(), ElementsAre("one ", "two three ", "four ", "five "));
  // The runs are direct children of the zone, with no line nodes in between.
  EXPECT_EQ(CountChildrenOfType(*FindFirstNode<NupaPZone>(*mapped.header), NodeType::TextRun), 4);
  EXPECT_FALSE(FindFirstNodeOfType(*mapped.header, NodeType::TextLine));
}

TEST(MappingFonts, ASpaceInAFontOfItsOwnNeverMakesARun) {
  PageBuilder page;
  page.Zone({1440, 1440, 9000, 4000}).Paragraph("a b <b>c</b>\nd");
  MappedPage mapped(page);
  LetterArray& letters = mapped.Physical().m_letterArray;
  // The tests on single letters below rely on these places: a, b, c and d are letters 0, 2, 4 and
  // 6, and the spaces are 1, 3, 5 and 7.
  ASSERT_EQ(Utf8Str(letters.Text()), "a b c d ");
  // A font that no other letter has, so each space now differs in font from the letters on both
  // sides of it.
  const int32_t strayFont = mapped.Physical().AddPFont()->localID;
  for (_LS_LETTER& letter : letters) {
    if (letter.charCode == u' ') letter.pFontLocalId = strayFont;
  }

  // The space in front of "c" goes with it; the spaces that end the lines have no run behind them in their line.
  EXPECT_THAT(mapped.RunTexts(), ElementsAre("a b", " c", "d"));
  // A space takes the font of the letter behind it. Space 5 gets the font of "d" even though "d"
  // is in the next line and its run does not include the space. Space 7 is the last letter, so
  // nothing replaces its stray font.
  EXPECT_EQ(letters[3].pFontLocalId, letters[4].pFontLocalId);
  EXPECT_EQ(letters[5].pFontLocalId, letters[6].pFontLocalId);
  EXPECT_EQ(letters[7].pFontLocalId, strayFont);
}

TEST(MappingFonts, LettersOfAnUnknownFontMakeNoRun) {
  PageBuilder page;
  page.Zone({1440, 1440, 9000, 4000}).Paragraph("ab cd\nef gh");
  MappedPage mapped(page);
  LetterArray& letters = mapped.Physical().m_letterArray;
  ASSERT_EQ(Utf8Str(letters.Text()), "ab cd ef gh ");
  constexpr int32_t kUnknownFont = 999;
  // Letters 3 to 5 are "cd " and 6 and 7 are "ef". No physical font has the id 999, so these
  // letters have no font to start a run with.
  for (const int32_t unknown : {3, 4, 5, 6, 7}) letters[unknown].pFontLocalId = kUnknownFont;

  // "cd " ends its line in no run; "ef" goes with the run that follows it.
  EXPECT_THAT(mapped.RunTexts(), ElementsAre("ab ", "ef gh "));
}

TEST(MappingFonts, ALetterWithoutABoxCountsInTheMeanBaseline) {
  PageBuilder page;
  page.Label({1440, 1440}, "abc");
  MappedPage mapped(page);
  LetterArray& letters = mapped.Physical().m_letterArray;
  // The baseline of a letter is stored relative to its top, so top plus baseline is 3000 for each
  // letter, wherever its box begins.
  for (_LS_LETTER& letter : letters) letter.baseLine = static_cast<int16_t>(3000 - letter.t);
  // An empty box with baseline 0 adds nothing to the sum but still counts in the divisor. With
  // four letters the mean would be 3000 * 3 / 4 = 2250, not 3000.
  letters[1].SetRect({});
  letters[1].baseLine = 0;

  const auto runs = mapped.Map();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs.front()->m_meanBaseLine, 3000 * (letters.Count() - 1) / letters.Count());
}

// Sizes are in hundredths of a point and go to the nearest multiple of 50: 1165 is 23.3 steps and
// becomes 1150, 1180 is 23.6 steps and becomes 1200. The forced size of 20 must not show in any of
// the results, because the recognised size is trusted here.
TEST(MappingFonts, ARecognisedSizeIsRoundedToHalfPointsAndBeatsTheForcedOne) {
  const ScopedSetting forced("Formatter.pf.fm.forcedFontSize", 20);
  const struct {
    float points;
    int32_t size;
  } cases[] = {{11.65f, 1150}, {11.8f, 1200}, {2, 200}};
  for (const auto& c : cases) {
    MappedPage mapped(FullZone(kBody.Font("Arial").Size(c.points)));
    const Ref<NupaTextRun> run = mapped.Map().front();
    EXPECT_EQ(run->m_charFormat.fontSize, c.size) << c.points;
    EXPECT_EQ(FaceOf(run), "Arial");
  }
}

// The name is gone, so face and size both have to come out of the measured letters, and must still
// equal those of the style the page was set in.
TEST(MappingFonts, FindsFaceAndSizeOfUnnamedText) {
  for (const TextStyle& style : {kBody, kBody.Font("Arial").Size(9), kTypewriter.Size(12), kBody.Size(20)}) {
    MappedPage mapped(FullZone(style));
    const Ref<NupaTextRun> run = mapped.Anonymous().Map().front();
    EXPECT_EQ(FaceOf(run), style.font);
    EXPECT_EQ(run->m_charFormat.fontSize, style.size * 100);
  }
}

// The full zone makes 12 points the common size. The label at 11 points is close enough to be
// taken for it and becomes 1200; the one at 8 points is too far off and keeps a size of its own.
// The labels come last on the page, so their runs are the last two.
TEST(MappingFonts, ARareFontFollowsTheSizeOfACommonOne) {
  PageBuilder page = FullZone(kBody.Size(12));
  page.Label({1440, 6000}, "a short note", kBody.Size(11));
  page.Label({1440, 7000}, "a small note", kBody.Size(8));
  MappedPage mapped(page);

  const std::vector<Ref<NupaTextRun>> runs = mapped.Anonymous().Map();

  EXPECT_EQ(runs[runs.size() - 2]->m_charFormat.fontSize, 1200);
  EXPECT_EQ(runs.back()->m_charFormat.fontSize, 800);
}

TEST(MappingFonts, AFontWithNothingToMeasureKeepsItsRecognisedSize) {
  PageBuilder page = FullZone(kBody.Size(20));
  page.Label({1440, 6000}, "• ", kBody.Size(10));
  MappedPage mapped(page);
  // The label ends with the bullet and a space, so the bullet is the last letter but one. Once it
  // is marked, the font has no letter left to measure, and the recognised 10 points stand although
  // they are not trusted and the rest of the page has 20.
  mapped.Physical().m_letterArray.end()[-2].makeUp |= L_MU_BULLET;

  EXPECT_EQ(mapped.Anonymous().Map().back()->m_charFormat.fontSize, 1000);
}

// The only font in the list is not installed, so there is nothing to compare the letters with. The
// default name is handed on as it stands, without a need for such a font to exist, together with a
// size of 12 points.
TEST(MappingFonts, WithoutCandidatesTheDefaultsApply) {
  const ScopedSetting list("Formatter.pf.fm.fontList", "Missing"), name("Formatter.pf.fm.defaultFontName", "Fallback");
  MappedPage mapped(FullZone(kSmallPrint));
  const Ref<NupaTextRun> run = mapped.Anonymous().Map().front();
  EXPECT_EQ(FaceOf(run), "Fallback");
  EXPECT_EQ(run->m_charFormat.fontSize, 1200);
}

TEST(MappingFonts, ALanguageWithAListOfItsOwnTakesNothingFromTheGeneralOne) {
  // Entries are separated by a colon. "Missing" is passed over and leaves no entry, so the
  // language ends up with Courier New alone.
  const ScopedSetting list("Formatter.pf.fm.fontList.HEB", "Missing:Courier New");
  MappedPage mapped(FullZone(kBody.Language(kernel_language::kHebrew)));
  EXPECT_EQ(FaceOf(mapped.Anonymous().Map().front()), "Courier New");
  // The language's entry stands in front of the general ones. Arial and Times New Roman stay in
  // the list, but the Hebrew text does not fall back on them.
  EXPECT_THAT(mapped.settings.m_fontMap.fonts,
              ElementsAre(Field(&FontListEntry::language, kernel_language::kHebrew),
                          Field(&FontListEntry::name, u"Arial"), Field(&FontListEntry::name, u"Times New Roman")));
}

TEST(MappingFonts, RegularLinesAreExtendedToTheirDistance) {
  MappedPage mapped(FullZone(kBody.LineSpacing(330)));
  for (const Ref<NupaTextRun>& run : mapped.Map()) {
    // The upward extension is subtracted, so it counts as a negative offset: a box 240 high with
    // -60 up and 30 down would reach 330, the distance of the lines.
    EXPECT_EQ(Height(run->Box()) - run->m_expand2up + run->m_expand2down, 330);
  }
}

TEST(MappingFonts, SuperscriptsAndSymbolZonesGetSizesOfTheirOwn) {
  PageBuilder page;
  page.Label({1440, 1440}, "note<sup>12</sup>", kBody.Size(14));
  page.Label({1440, 3000}, "0123", kTitle);
  MappedPage mapped(page);
  // The last zone is that of the second label, so the setting leaves the note and its superscript
  // alone.
  FindLastNode<NupaPZone>(*mapped.header)->m_loadedFillingMethod = 4;

  const std::vector<Ref<NupaTextRun>> runs = mapped.Map();

  EXPECT_EQ(runs[1]->m_charFormat.subSuperScript, L_SU_SUPERSCRIPT);
  // The superscript has the 14 points of the text it belongs to, not the smaller size of its own
  // letters; the flag alone tells that it is raised. The zone with the changed filling method gets
  // 8 points whatever its style.
  EXPECT_EQ(runs[1]->m_charFormat.fontSize, 1400);
  EXPECT_EQ(runs.back()->m_charFormat.fontSize, 800);
}

// Scale is in thousandths, with 1000 for unscaled type. 149 and 86 percent would be 1490 and 860
// and come out as 1500 and 850, the nearest multiples of 50. At 10 points the same 86 percent
// leaves the scale at 1000.
TEST(MappingFonts, OnlyLargeTypeIsScaled) {
  const struct {
    float points;
    int widthPercent;
    int32_t scale;
  } cases[] = {{18, 149, 1500}, {15, 86, 850}, {10, 86, 1000}};
  for (const auto& c : cases) {
    MappedPage mapped(FullZone(kBody.Size(c.points)));
    for (_LS_LETTER& letter : mapped.Physical().m_letterArray) {
      // Both edges are stretched from x = 0, so the letters and the gaps between them change in
      // the same proportion while heights stay. At 149 percent a letter from 1440 to 1560 goes to
      // 2145 and 2324, so its width grows from 120 to 179.
      letter.l = letter.l * c.widthPercent / 100;
      letter.r = letter.r * c.widthPercent / 100;
    }
    EXPECT_EQ(mapped.Map().front()->m_charFormat.scale, c.scale) << c.points;
  }
}

// The evidence begins with the size by height, the size by width and the line distance, where 0
// stands for no distance. Results are on a scale twice that of the readings: 120 and 100 average
// 110, which gives 220. The fourth value brings two readings of 160 down from 320 to 200, and the
// flag behind it moves 120 and 80 from their average of 200 towards the width, to 180. Readings of
// 5000 stop at 8180.
TEST(DecideFontSize, WeighsHeightWidthAndLineDistance) {
  const struct {
    SizeEvidence evidence;
    int32_t size;
    SizeDecision decision;
  } cases[] = {
      {{100, 101, 240}, 200, SizeDecision::SizesAgree},
      {{100, 101, 180}, 190, SizeDecision::SizesAgreeRoundedDown},
      {{150, 150, 280}, 280, SizeDecision::SizesAgreeRoundedDown},
      {{120, 100, 0}, 220, SizeDecision::Average},
      {{120, 100, 300}, 230, SizeDecision::AverageRoundedUp},
      {{120, 100, 230}, 200, SizeDecision::Minimum},
      {{120, 100, 180}, 190, SizeDecision::BelowMinimum},
      {{120, 100, 250}, 220, SizeDecision::AverageAfterFailedShrink},
      {{120, 80, 0, 0, true}, 180, SizeDecision::RoundedTowardsWidth},
      {{200, 180, 0}, 400, SizeDecision::BigFontScaled},
      {{160, 160, 0, 200}, 200, SizeDecision::SizesAgree},
      {{5000, 5000, 0}, 8180, SizeDecision::BigFontScaled},
  };
  for (auto c : cases) {
    // Makes the line distance that a size needs six fifths of it. Size 200 needs 240, so a
    // distance of 240 lets the agreeing readings stand, while 180 is too tight and takes the
    // result down to 190.
    c.evidence.lineSpacingAt = [](int32_t size) { return size * 6 / 5; };
    const DecidedSize decided = DecideFontSize(c.evidence);
    EXPECT_EQ(std::pair(decided.size, decided.decision), std::pair(c.size, c.decision));
  }
}

// A value of 2 does not count as true: the setter returns 0 and the getter is false from then on.
// The form font size reads back as set with argument 0, while argument 1 gives 240 and not the 9
// just stored.
TEST(FontCollection, KeepsTheHostsValues) {
  const ScopedSettingsCollection collection;
  EXPECT_TRUE(GetUsePDFFonts());
  EXPECT_EQ(SetUsePDFFonts(2), 0);
  EXPECT_FALSE(GetUsePDFFonts());
  SetFormFontSize(9);
  EXPECT_EQ(GetFormFontSize(0), 9);
  EXPECT_EQ(GetFormFontSize(1), 240);
}

// A weight without a name shows as "!!" and its number, a Panose digit without one as the bare
// number. Family and pitch share one byte: of 0x22, the high half gives FF_SWISS and the low half
// VARIABLE_PITCH. Subset bits run on through the words, so bit 27 of the second word is subset 59.
TEST(FontDebugNames, NamesValuesAndFlags) {
  using namespace font_names;
  EXPECT_EQ(Weight(700) + Weight(750), "FW_BOLD!!750");
  EXPECT_EQ(Family(0x22) + Pitch(0x22), "FF_SWISSVARIABLE_PITCH");
  EXPECT_EQ(TextMetricFlags(0x21), "NTM_BOLD | NTM_ITALIC");
  EXPECT_EQ(UnicodeSubsets({0x1, 1u << 27}), "0020 - 007e Basic Latin | 4e00 - 9fff CJK Unified Ideographs");
  EXPECT_EQ(Panose(PanoseDigit::Weight, 8) + Panose(PanoseDigit::Weight, 12), "PAN_WEIGHT_BOLD12");
}

// The answer is not a plain test of the bit with the subset's number: 0x7 has bit 1 set but does
// not cover subset 1, while 0x80 covers subset 15. Subset 119 needs 0x00060000 on top of the word
// that is enough for 120. Subsets 123 and 127 count as covered even with both words zero, and -1
// gives the same answers as subset 0.
TEST(FontDebugNames, TellsWhetherTheSupportWordsCoverASubset) {
  const struct {
    uint32_t support0, support1;
    int bit;
    bool covered;
  } cases[] = {
      {0x1, 0, 0, true},           {0, 0, 0, false},           {0x7, 0, 1, false},          {0xF, 0, 14, true},
      {0x80, 0, 15, true},         {0x1, 0, 15, false},        {0xE, 0, 16, false},         {0x200, 0, 30, true},
      {0xF, 0, 38, false},         {0xE, 0, 39, false},        {0xF, 0, 118, true},         {0, 0x28C10000, 120, true},
      {0, 0x28C10000, 119, false}, {0, 0x28C70000, 119, true}, {0, 0x28810000, 122, false}, {0, 0, 123, true},
      {0x2000, 0, 124, true},      {0, 0, 124, false},         {0, 0, 127, true},           {0x1, 0, -1, true},
      {0, 0, -1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(font_names::SupportsUnicodeSubset(c.support0, c.support1, c.bit), c.covered)
        << c.support0 << " " << c.support1 << " " << c.bit;
  }
}

}  // namespace
