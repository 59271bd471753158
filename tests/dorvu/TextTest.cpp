/*
 * Tests the text of a page: runs, formats and their inheritance, and what inserting or deleting
 * letters does to the ranges that refer to them. The letters form one sequence per page. Zones,
 * lines and words hold positions in that sequence, while the paragraph calls count from the
 * paragraph's own start, so the fixture places a paragraph before and after the tested one to show
 * wrong offsets and spills into neighbours.
 */
#include "StorePage.h"

namespace from_store {
namespace {

struct StoreText : PageTest {
  // Sets the range and hands the id back, so that an object can be made and placed in one
  // expression.
  LS_OBJID Ranged(LS_OBJID id, RECERR (*set)(LS_OBJID, Range), Range range) {
    EXPECT_OK(set(id, range));
    return id;
  }
  LS_OBJID AddLine(LS_OBJID owner, Range range) { return Ranged(L_LPAddLTextLine(owner), L_LTLSetRange, range); }
  LS_OBJID AddWord(Range range) { return Ranged(L_PPGAddPWordInfo(physical), L_PWISetRange, range); }
  LS_OBJID AddZone(Range range) { return Ranged(L_PPGAddPZone(physical), L_PZSetRange, range); }

  _LS_CHARACTERFORMAT FirstRunFormat(bool inherited) {
    bool isRun = false;
    _LS_CHARACTERFORMAT format;
    EXPECT_OK(L_LPInitTextRunIterator(middle));
    EXPECT_OK(L_LPNextTextRun(middle, nullptr, &isRun));
    EXPECT_OK(L_LPGetTextRunFormat(middle, &format, inherited));
    return format;
  }

  // The order of these three fixes the positions: 0 to 4, 4 to 16 and 16 to 20.
  const LS_OBJID before = AddParagraph(u"Top\n");
  const LS_OBJID middle = AddParagraph(u"one two\nsix\n");  // letters 4 to 16
  const LS_OBJID after = AddParagraph(u"End\n");
};

TEST_F(StoreText, RunsEndAtFormatsFontsAndChosenMakeUpBits) {
  EXPECT_OK(L_LPSetCharFormat(middle, {0, 2}, kBold));
  // Ranges exclude their end, so {0, 2} and {2, 3} adjoin, and equal formats side by side give one
  // run.
  EXPECT_OK(L_LPSetCharFormat(middle, {2, 3}, kBold));
  // The end is cut to the paragraph's 12 letters, so the following paragraph keeps its font.
  EXPECT_OK(L_LPSetFontId(middle, {9, 99}, L_LPGAddLFont(logical)));
  EXPECT_EQ(RunsOf(middle), u"one| two\ns|ix\n|");
  EXPECT_EQ(RunsOf(after), u"End\n|");

  EXPECT_OK(L_LPSetEndOfTextRun(middle, L_MU_ENDOFLINE, false));
  EXPECT_EQ(RunsOf(middle), u"one| two\n|s|ix\n|");
  // This adds to the setting before it: a line feed now has a break on both sides and becomes a
  // run of its own. A mask of 0 below clears both.
  EXPECT_OK(L_LPSetEndOfTextRunBeforeMakeUp(middle, L_MU_ENDOFLINE));
  EXPECT_EQ(RunsOf(middle), u"one| two|\n|s|ix|\n|");
  EXPECT_OK(L_LPSetEndOfTextRun(middle, 0, false));
  EXPECT_EQ(RunsOf(middle), u"one| two\ns|ix\n|");
}

TEST_F(StoreText, CharacterFormatsMergeByMaskAndInheritFromStyles) {
  const LS_OBJID charStyle = L_LPGAddLCharStyle(logical);
  const LS_OBJID style = L_LPGAddLParaStyle(logical);
  EXPECT_OK(L_LCSSetCharFormat(charStyle,
                               {.set = L_CF_FONTSIZE | L_CF_UNDERLINE, .fontSize = 900, .underline = L_UL_SINGLE}));
  EXPECT_OK(L_LPSSetLCharStyle(style, charStyle));
  EXPECT_OK(L_LPSetLParaStyle(middle, style));
  // The letters' own size of 1200 wins over the 900 of the style. Only the underline, which no
  // letter sets, comes from the character style by way of the paragraph style.
  EXPECT_OK(L_LPGSetCharFormat(logical, {0, 20}, {.set = L_CF_FONTSIZE, .fontSize = 1200}));
  EXPECT_OK(L_LPSetCharFormat(middle, {0, 3}, kBold));

  _LS_CHARACTERFORMAT expected{.set = L_CF_FONTSIZE | L_CF_FONTSTYLE, .fontSize = 1200, .fontStyle = L_FS_BOLD};
  EXPECT_EQ(FirstRunFormat(false), expected);
  expected.set |= L_CF_UNDERLINE;
  expected.underline = L_UL_SINGLE;
  EXPECT_EQ(FirstRunFormat(true), expected);
}

TEST_F(StoreText, ParagraphFormatsInheritFromTheirStyle) {
  const LS_OBJID style = L_LPGAddLParaStyle(logical);
  const _LS_TAB tab{720, L_ALIGN_RIGHT, L_LEADER_DOTTED};
  EXPECT_OK(L_LPSSetParFormat(
      style, {.set = L_PF_SPACEBEFORE | L_PF_TABS, .spaceBefore = 90, .tabs = &tab, .numberOfTab = 1}));
  EXPECT_OK(L_LPSetLParaStyle(middle, style));
  // A zero that was set explicitly still counts as set, so it hides the style's 90.
  EXPECT_OK(L_LPSetSpaceBefore(middle, 0));

  _LS_PARAGRAPHFORMAT format;
  EXPECT_OK(L_LPGetParFormat(middle, &format, false));
  EXPECT_EQ(format.set, L_PF_SPACEBEFORE);
  EXPECT_OK(L_LPGetParFormat(middle, &format, true));
  EXPECT_EQ(format.spaceBefore, 0);
  // ASSERT stops the test here, as the next line reads the first tab.
  ASSERT_EQ(format.numberOfTab, 1);
  EXPECT_EQ(format.tabs[0], tab);
}

TEST_F(StoreText, DeletingShiftsAndClipsEverythingOnThePage) {
  const LS_OBJID zone = AddZone({4, 20});
  const Ids lines{AddLine(middle, {4, 12}), AddLine(middle, {12, 16})};
  const LS_OBJID unset = L_PPGAddPZone(physical);
  EXPECT_OK(L_LPSetCharFormat(middle, {4, 10}, kBold));
  EXPECT_OK(L_LPSetCharFormat(after, {0, 1}, kBold));

  // Page letters 4 to 12 go. The zone {4, 20} shrinks to {4, 12}, the first line is left empty at
  // {4, 4}, the second slides to {4, 8}, and a range that was never set stays at -1.
  EXPECT_OK(L_LPDeleteText(middle, {0, 8}));
  EXPECT_EQ(RunsOf(middle), u"si|x\n|");
  EXPECT_EQ(RunsOf(after), u"E|nd\n|");
  EXPECT_EQ(TextOf(before), u"Top\n");
  EXPECT_EQ(Read(L_PZGetRange, zone), (Range{4, 12}));
  EXPECT_EQ(Read(L_PZGetRange, unset), (Range{-1, -1}));
  EXPECT_EQ(Read(L_LTLGetRange, lines[0]), (Range{4, 4}));
  EXPECT_EQ(Read(L_LTLGetRange, lines[1]), (Range{4, 8}));

  // The paragraph call cuts an end that is too large, whereas the page call below refuses it.
  EXPECT_OK(L_LPDeleteText(middle, {2, 99}));
  EXPECT_EQ(TextOf(after), u"End\n");
  EXPECT_TRUE(Failed(L_PPGDeleteLetters(physical, {0, 99})));
}

TEST_F(StoreText, AReplacedWordStaysInItsParagraphLineAndZone) {
  // The words stand at the start, in the middle, at the end and over the whole paragraph. In the
  // last case the paragraph is empty for a moment, and the new text must not end up in a
  // neighbour.
  const std::pair<Range, std::u16string> cases[] = {
      {{0, 3}, u"## two\nsix\n"}, {{4, 7}, u"one ##\nsix\n"}, {{8, 12}, u"one two\n##"}, {{0, 12}, u"##"}};
  for (const auto& [word, expected] : cases) {
    const LS_OBJID paragraph = AddParagraph(u"one two\nsix\n");
    const LS_OBJID next = AddParagraph(u"next");
    const Range region = Read(L_LPGetTextRegion, paragraph);
    const LS_OBJID zone = AddZone(region);
    const LS_OBJID nextZone = AddZone(Read(L_LPGetTextRegion, next));
    const LS_OBJID line = AddLine(paragraph, region);

    EXPECT_OK(L_LPDeleteText(paragraph, word));
    // The position is the letter to insert behind, so -1 means the very start.
    EXPECT_OK(L_LPInsertText(paragraph, u"##", word.low - 1));
    EXPECT_EQ(TextOf(paragraph), expected);
    EXPECT_EQ(TextOf(next), u"next");
    EXPECT_EQ(TextOf(after), u"End\n");
    EXPECT_EQ(Read(L_PZGetRange, zone), Read(L_LPGetTextRegion, paragraph));
    EXPECT_EQ(Read(L_LTLGetRange, line), Read(L_LPGetTextRegion, paragraph));
    EXPECT_EQ(Read(L_PZGetRange, nextZone), Read(L_LPGetTextRegion, next));
  }
}

TEST_F(StoreText, InsertedLettersLookLikeTheirNeighbour) {
  EXPECT_OK(L_LPSetCharFormat(middle, {0, 3}, kBold));
  // The new letter goes behind the e and takes its bold. At the start there is no letter before,
  // so the b takes the format of the one that follows.
  EXPECT_OK(L_LPInsertText(middle, u"s", 2));
  EXPECT_OK(L_LPInsertText(middle, u"b", -1));
  EXPECT_EQ(RunsOf(middle), u"bones| two\nsix\n|");
  // The paragraph now has 14 letters, so 13 is the last one to insert behind.
  EXPECT_TRUE(Failed(L_LPInsertText(middle, u"x", 14)));
}

TEST_F(StoreText, ADeletedWordLosesItsOtherReadings) {
  const LS_OBJID word = AddWord({4, 7});
  EXPECT_OK(L_PWIAddAlternativeWord(word, u"ore"));
  // Counted from the paragraph, {4, 7} is "two", page letters 8 to 11. The word covers "one" and
  // keeps its other reading until its own letters go.
  EXPECT_OK(L_LPDeleteText(middle, {4, 7}));
  EXPECT_OK(L_PWIInitAlternativeWordIterator(word));
  EXPECT_EQ(std::u16string(Read(L_PWINextAlternativeWord, word)), u"ore");
  EXPECT_OK(L_LPDeleteText(middle, {0, 3}));
  EXPECT_OK(L_PWIInitAlternativeWordIterator(word));
  EXPECT_EQ(Read(L_PWINextAlternativeWord, word), nullptr);
}

TEST_F(StoreText, WordsAndFieldsAreReportedFromTheParagraphsStart) {
  const LS_OBJID two = AddWord({8, 11});
  const LS_OBJID one = AddWord({4, 7});
  AddWord({16, 19});
  std::vector<Range> ranges;
  EXPECT_OK(L_LPInitPWordInfoIterator(middle));
  // Words come by position and not by creation, and the one at 16 belongs to the next paragraph.
  // Each step gets a new range to fill; page letters 8 to 11 are reported as {4, 7}.
  EXPECT_THAT(Rest([&](LS_OBJID* id) { return L_LPNextPWordInfoId(middle, id, &ranges.emplace_back()); }),
              ElementsAre(one, two));
  EXPECT_EQ(ranges[1], (Range{4, 7}));

  LS_OBJID field = L_LPAddLFieldCode(middle, {4, 7});
  EXPECT_EQ(Read(L_LFCGetRange, field), (Range{8, 11}));
  EXPECT_OK(L_LPInitLFieldCodeIterator(middle));
  EXPECT_OK(L_LPNextLFieldCode(middle, &ranges[0], &field));
  EXPECT_EQ(ranges[0], (Range{4, 7}));
}

TEST_F(StoreText, SettersMayBeHandedTheStoresOwnMemory) {
  const _LS_LETTER* letters = nullptr;
  EXPECT_TRUE(Failed(L_LPGetLetters(middle, &letters, {0, 13})));
  for (int i = 0; i < 4; ++i) {
    // Fetched anew in each turn, because the pointer leads into the store and appending may move
    // the letters. Four copies of 12 after the first 20 make 68, so the last copy is {56, 68}.
    EXPECT_OK(L_LPGetLetters(middle, &letters, {0, 12}));
    EXPECT_OK(L_LPGAddLetters(logical, letters, 12));
  }
  EXPECT_OK(L_LPSetTextRegion(after, {56, 68}));
  EXPECT_EQ(TextOf(after), TextOf(middle));

  EXPECT_OK(L_LPGetLetters(middle, &letters, {0, 3}));
  // Source 4 to 7 and target 5 to 8 overlap. The result has "one" intact from position 5, so the
  // source must be taken as it was before the first write.
  EXPECT_OK(L_PPGModifyLetters(physical, 5, letters, 3));
  EXPECT_EQ(TextOf(middle), u"oonetwo\nsix\n");

  const tagRECT rects[] = {{0, 0, 5, 5}, {0, 5, 9, 9}};
  EXPECT_OK(L_LASetShape(area, {{0, 0, 9, 9}, 2, rects}));
  // The new rectangles come from the very shape that is being replaced, so they must be copied
  // before the old memory is released.
  EXPECT_OK(L_LASetShape(area, {rects[1], 1, Read(L_LAGetShape, area).rects + 1}));
  EXPECT_EQ(Read(L_LAGetShape, area).rects[0], rects[1]);
}

}  // namespace
}  // namespace from_store
