/*
 * Checks how letter spacing is chosen so that text in a mapped font fills the lines as the printed
 * text did. A converted page is turned into one paragraph whose runs are given a false width, and
 * the spacing pass must then make up for the difference. The last tests take the parts of that
 * calculation alone: counting the lines that a row of words needs at a given spacing, and
 * searching for the spacing that meets a goal.
 */
#include <gmock/gmock.h>

#include "FontMapper/CharSpace.h"
#include "FontMapper/MappingFonts.h"
#include "FontMapper/SpacingSearch.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "ParaDetect/CPD.h"
#include "core/logpage/BuildByGeometry.h"
#include "support/ConvertedPage.h"

namespace {

// A page whose one zone is one paragraph of text lines.
struct OneParagraph : ConvertedPage {
  // The steps build on each other: fonts are mapped, the logical page is built from the geometry,
  // and its letters are analysed into text lines. Only then can the lines be gathered under a
  // paragraph, whose fields are filled in by hand.
  OneParagraph(int lineCount, int widthPercent) : ConvertedPage(Describe(lineCount)) {
    MappingFonts(settings, *header);
    PageLists lists;
    BuildLogPageByGeometry(Physical(), *header->m_logPage, lists);
    CPD(&settings).AnalyzeTextLine(Physical().m_letterArray,
                                   {.textAreas = lists.textAreas, .textElements = lists.runs});

    NupaNode& area = *lists.textAreas.front();
    const NodeList lines = CollectNodesOfType(area, NodeType::TextLine);
    para = CreateChildNode<NupaLPara>(area);
    AppendChildNodes(*para, lines);
    para->m_shape = area.m_shape;
    para->m_lastLine = lines.back().As<NupaLTextLine>();
    para->mostFontSize = 1100;
    // As if the mapped face were wider or narrower than the printed one.
    for (const auto& run : CollectNodes<NupaTextRun>(*para)) {
      // The scale is in tenths of a percent, so 80 gives 800. It is set after the lines are built,
      // which therefore keep their printed widths.
      run->m_charFormat.scale = 10 * widthPercent;
      run->m_charFormat.set |= L_CF_SCALE;
    }
  }

  static PageBuilder Describe(int lineCount) {
    PageBuilder page;
    page.Zone({1440, 1440, 7000, 9000}).Filler("Some words", lineCount);
    return page;
  }

  // Runs the spacing pass over the whole page and returns a copy of the first run's format, so it
  // can be called on a temporary page.
  NupaCharFormat Spaced() {
    CalcCharSpace(header->m_logPage, &settings);
    return FindFirstNode<NupaTextRun>(*para)->m_charFormat;
  }

  Ref<NupaLPara> para;
};

TEST(CharSpace, MakesUpForTheWidthOfTheMappedFace) {
  const NupaCharFormat exact = OneParagraph(8, 100).Spaced();
  EXPECT_TRUE(exact.Has(L_CF_CHARSPACING));
  EXPECT_EQ(exact.charSpacing, 0);

  // A letter of this text is about 90 twips wide.
  EXPECT_NEAR(OneParagraph(8, 80).Spaced().charSpacing, 18, 4);
  // At 110 % a letter of 90 is about 9 too wide, hence -9. At 80 % it is 18 too narrow.
  EXPECT_NEAR(OneParagraph(8, 110).Spaced().charSpacing, -9, 3);
  EXPECT_NEAR(OneParagraph(1, 80).Spaced().charSpacing, 18, 4);
  EXPECT_NEAR(OneParagraph(1, 110).Spaced().charSpacing, -9, 3);
}

TEST(CharSpace, NarrowsOnceInsteadOfSqueezingHard) {
  const NupaCharFormat format = OneParagraph(8, 140).Spaced();
  // Spacing alone would have to take 36 from each letter. The scale goes from 1400 down to 1350
  // instead, and the remaining 35 % of 90 gives about -31.
  EXPECT_EQ(format.scale, 1350);
  EXPECT_NEAR(format.charSpacing, -31, 6);
}

// Such zones hold codes or marks, whose letters stand where they were read; only what is set now counts.
TEST(CharSpace, LeavesZonesThatAreFilledWithSymbols) {
  OneParagraph page(8, 80);
  NupaPZone& zone = *FindFirstNode<NupaPZone>(page.Physical());
  zone.m_fillingMethod = 4;
  EXPECT_EQ(page.Spaced().charSpacing, 0);

  OneParagraph loaded(8, 80);
  FindFirstNode<NupaPZone>(loaded.Physical())->m_loadedFillingMethod = 4;
  EXPECT_NEAR(loaded.Spaced().charSpacing, 18, 4);
}

TEST(CharSpace, CanBeTurnedOff) {
  OneParagraph page(8, 80);
  page.settings.m_fontMap.modifyCharSpace = false;
  // Turned off means that the property is absent, unlike an exact fit, which sets it to 0.
  EXPECT_FALSE(page.Spaced().Has(L_CF_CHARSPACING));
}

TEST(CharSpace, TheMeasuredFlowAndTheSectionsOfALineAgreeWithThePage) {
  OneParagraph page(5, 100);
  const FlowMeasure flow = MeasureFlow(*page.para, 0, FlowMode::Wrap);
  EXPECT_EQ(flow.lineCount, 5);
  // With 40 more for each letter the same words no longer fit into five lines.
  EXPECT_GT(MeasureFlow(*page.para, 40, FlowMode::Wrap).lineCount, 5);

  OneParagraph narrow(1, 80);
  CalcLineTabSectionSpacing(*narrow.para->m_lastLine);
  EXPECT_NEAR(FindFirstNode<NupaTextRun>(*narrow.para)->m_charSpace, 18, 4);
}

TEST(CountFlowLines, BreaksBetweenWords) {
  // The width includes the 50 of the break, which is left out at the end of a line: two words
  // measure 400 + 350 = 750. Whether they fit is decided with the break included: at a spacing of
  // 20, 800 + 10 * 20 = 1000 just fits, and at 21 it is 1010 and the second word wraps. That word
  // then measures 350 + 4 * 21 = 434.
  const FlowSegment word{.width = 400, .breakWidth = 50, .letterCount = 5};
  const FlowSegment forced{.width = 400, .letterCount = 5, .forcedBreak = true};
  const FlowSegment huge{.width = 1500, .letterCount = 20};
  const LineLimits forward{{{0, 1000}}}, reversed{{{1000, 0}}, true};
  const struct {
    std::vector<FlowSegment> words;
    int32_t spacing;
    const LineLimits& limits;
    std::pair<int32_t, int32_t> linesAndWidth;
  } cases[] = {
      {{}, 0, forward, {0, 0}},
      {{word, word}, 0, forward, {1, 750}},
      {{word, word}, 20, forward, {1, 930}},
      {{word, word}, 21, forward, {2, 434}},
      {{forced, word}, 0, forward, {2, 350}},
      {{word, huge}, 0, forward, {3, 1500}},
      {{word, huge}, 0, reversed, {2, 1500}},
  };
  for (const auto& c : cases) {
    const FlowResult flow = CountFlowLines(c.words, c.spacing, c.limits);
    EXPECT_EQ(std::pair(flow.lineCount, flow.lastLineWidth), c.linesAndWidth);
  }
}

// Three lines from `least` to `most`, the last of which is 1000 wide at `least` and grows by 100 with each step.
int32_t Search(SpacingGoal goal, int32_t least, int32_t most) {
  goal.lineCount = 3;
  goal.tolerance = 66;
  const auto flow = [&](int32_t spacing) {
    // The line count tells the search on which side of the range it is: 2 lines mean too tight, 4
    // too loose.
    return FlowResult{spacing < least ? 2 : spacing > most ? 4 : 3, 1000 + 100 * (spacing - least)};
  };
  return SearchSpacing(goal, flow).spacing;
}

TEST(SpacingSearch, HitsTheTargetOrStaysAStepFromTheEdge) {
  // The width of 1500 is reached five steps above the least spacing, so at 0 here and at 15 and
  // -15 in the next two.
  EXPECT_EQ(Search({.lastLineWidth = 1500}, -5, 5), 0);
  EXPECT_NEAR(Search({.lastLineWidth = 1500}, 10, 20), 15, 1);
  EXPECT_NEAR(Search({.lastLineWidth = 1500}, -20, -10), -15, 1);
  // At most 2000 can be reached within three lines, so the search ends at the upper edge. A target
  // of 100 ends at the lower one.
  EXPECT_THAT(Search({.lastLineWidth = 9000}, 10, 20), testing::AnyOf(19, 20));
  EXPECT_THAT(Search({.lastLineWidth = 100}, 10, 20), testing::AnyOf(10, 11));
  // A range this far away is not found, and the spacing stays 0, as it does with bullet tabs.
  EXPECT_EQ(Search({.lastLineWidth = 1500}, 100000, 100001), 0);
  EXPECT_EQ(Search({.lastLineWidth = 1500, .hasBulletTabs = true}, 10, 20), 0);
  EXPECT_EQ(Search({.lastLineWidth = 1000, .nonWestern = true}, 10, 10), 11);
}

}  // namespace
