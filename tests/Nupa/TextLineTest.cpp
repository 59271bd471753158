/*
 * Tests how a text line and its paragraph measure, split, turn, copy, check and print themselves,
 * on letters laid out by hand in a fixed grid. AddLine puts a line with its letters and runs into
 * the shared paragraph, a test then changes a property or two, and the expected numbers come from
 * the grid or from Advance, which lets a run measure a piece of the text. Lines stack up in the
 * order they are added, so the place of a line depends on the calls before it. Letter ranges count
 * from the start of the line and leave out their upper end.
 */
#include "FontMetrics/FontInfoCache.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/LineMeasurer.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/table/NupaLCell.h"
#include "support/TempDirectory.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using Range = _LS_COUNTRANGE;

constexpr int32_t kPitch = 144;  // of a typewriter face at 12 points
constexpr int32_t kLeft = 1000;

// A paragraph in an area 30 letters wide, whose lines are set in a typewriter face.
class TextLines : public testing::Test {
 protected:
  // Measuring finds its fonts through the storage, so the cache has to be set there and the
  // storage on the area. The box reaches from 1000 to 1000 + 30 * 144 = 5320.
  TextLines() {
    storage.m_fontCache = &fonts;
    area->SetStorage(&storage);
    area->m_shape = para->m_shape = NupaShape(tagRECT{kLeft, 1000, kLeft + 30 * kPitch, 3000});
    font->m_fontAttr.name = u"Courier New";
  }

  // One run unless their ranges are given.
  Ref<NupaLTextLine> AddLine(std::u16string_view text, std::vector<Range> runs = {}) {
    // Gives 1000 for the first line and 1300 for the second. It has to be read before
    // CreateChildNode adds the new line to the list.
    const int32_t top = 1000 + 300 * static_cast<int32_t>(para->m_list.size());
    const auto boxOf = [top](Range range) {
      return tagRECT{kLeft + range.low * kPitch, top, kLeft + range.high * kPitch, top + 200};
    };
    const Ref<NupaLTextLine> line = CreateChildNode<NupaLTextLine>(*para);
    for (const char16_t code : text) {
      _LS_LETTER letter{.charCode = code, .baseLine = 160};
      // The index of a letter is also its column, as Count() is read before the push_back: the
      // third letter covers 1288 to 1432.
      letter.SetRect(boxOf({line->m_letters.Count(), line->m_letters.Count() + 1}));
      line->m_letters.push_back(letter);
    }
    line->m_Range = {0, line->m_letters.Count()};
    line->m_shape = NupaShape(boxOf(line->m_Range));
    // A letter holds its baseline as an offset from its top, the line as a position on the page,
    // 1160 for the first line.
    line->m_BaseLine = top + 160;
    if (runs.empty()) runs = {line->m_Range};
    // The ranges are taken as they come, so a test can hand in gaps or a wrong order.
    for (const Range range : runs) {
      const Ref<NupaTextRun> run = CreateChildNode<NupaTextRun>(*line);
      run->m_Range = range;
      run->m_shape = NupaShape(boxOf(range));
      run->m_font = font;
      run->m_charFormat.fontSize = 1200;
    }
    return line;
  }

  static NupaTextRun& FirstRun(const NupaLTextLine& line) { return *line.m_list.front().As<NupaTextRun>(); }

  // The bearings are added to the ink width, which gives the way to the next letter. The first run
  // measures even ranges outside its own, such as {3, 6} in the gap test, so the result carries
  // that run's font and size. A piece without ink width fails here, since an expectation built on
  // it would prove little.
  static int32_t Advance(const NupaLTextLine& line, Range range) {
    const TextMeasure piece = FirstRun(line).MeasureRange(range, true);
    EXPECT_GT(piece.width, 0);
    return piece.leadingBearing + piece.width + piece.trailingBearing;
  }

  static std::vector<Range> RunRanges(const NupaLTextLine& line) {
    std::vector<Range> ranges;
    for (const NupaNodePtr& run : line.m_list) ranges.push_back(run->m_Range);
    return ranges;
  }

  // The letters are held by the line itself, so the comparison with the letter ranges of a page is
  // switched off. Runs may lie outside their line's box without a finding. The fit of the text is
  // left out unless asked for, because most lines here are far shorter than the area.
  static std::vector<std::string> Findings(NupaLTextLine& line, bool charSpacingCheck = false) {
    NodeCheckSetting setting;
    setting.pageLetterRanges = false;
    setting.containmentExempt = {NodeType::TextRun};
    setting.charSpacingCheck = charSpacingCheck;
    CheckList findings;
    line.Check(setting, findings);
    std::vector<std::string> messages;
    for (const NupaCheckError& finding : findings) messages.push_back(finding.message);
    return messages;
  }

  // Members are destroyed in reverse order. The nodes declared last therefore drop their
  // references before the storage and the font cache go, which are reached through plain pointers,
  // and the owner outlives them all.
  ScopedNodeOwner owner;
  FontInfoCache fonts;
  NupaStorage storage;
  Ref<NupaLFont> font = MakeNode<NupaLFont>();
  Ref<NupaLArea> area = MakeNode<NupaLArea>();
  Ref<NupaLPara> para = CreateChildNode<NupaLPara>(*area);
};

TEST_F(TextLines, TrailingSpacesAndSoftHyphensAreReportedApart) {
  const auto spaced = AddLine(u"ab  ");
  // One space is measured and doubled. Trailing spaces count in the width and are reported again
  // in breakWidth, which is zero for a range that ends in a letter.
  const int32_t spaces = 2 * Advance(*spaced, {2, 3});
  EXPECT_EQ(spaced->MeasureLine(0).width, Advance(*spaced, {0, 2}) + spaces);
  EXPECT_EQ(spaced->MeasureLine(0).breakWidth, spaces);
  EXPECT_EQ(spaced->MeasureLetterRange({0, 2}, 0).breakWidth, 0);

  const auto hyphenated = AddLine(u"ab-");
  EXPECT_EQ(hyphenated->MeasureLine(0).width, Advance(*hyphenated, {0, 3}));
  // The same glyph turned into a soft hyphen drops out of the width, and breakWidth gives its
  // advance with a minus sign. The sign thus tells room that a break would free from room it would
  // need.
  hyphenated->m_letters[2].makeUp = L_MU_SOFTHYPHEN;
  EXPECT_EQ(hyphenated->MeasureLine(0).width, Advance(*hyphenated, {0, 2}));
  EXPECT_EQ(hyphenated->MeasureLine(0).breakWidth, -Advance(*hyphenated, {2, 3}));
}

TEST_F(TextLines, MeasuringEndsAtAGapBetweenRuns) {
  // Letter 2 belongs to no run. Measuring from 0 stops in front of it, a range that starts on it
  // gives an empty result, and an upper end of 99 is cut back to the last letter.
  const auto line = AddLine(u"abcdef", {{0, 2}, {3, 6}});
  EXPECT_EQ(line->MeasureLine(0).width, Advance(*line, {0, 2}));
  EXPECT_EQ(line->MeasureLetterRange({2, 6}, 0), LetterRangeMeasure{});
  EXPECT_EQ(line->MeasureLetterRange({3, 99}, 0).width, Advance(*line, {3, 6}));
}

// A measurer keeps each run's font and last glyph page from one range to the next: its answers must be those of a
// measurement on its own, across runs of other sizes and glyph pages, and after the runs' size and spacing changed.
TEST_F(TextLines, AMeasurerAnswersAsFreshMeasurementsDo) {
  const auto line = AddLine(u"ab \u6f22\u5b57 cd ef", {{0, 3}, {3, 6}, {6, 11}});
  // The first run is twice as large as the others, so a measurer that kept the wrong font between
  // ranges would give other widths.
  FirstRun(*line).m_charFormat.fontSize = 2400;
  // The order jumps back and forth on purpose: {2, 8} touches all three runs, and {3, 6} and {0,
  // 3} come again after other runs were measured.
  const std::vector<Range> ranges{{0, 3}, {3, 6}, {0, 11}, {6, 9}, {2, 8}, {3, 6}, {9, 11}, {0, 3}};
  LineMeasurer measurer(*line);
  for (const Range range : ranges) {
    EXPECT_EQ(measurer.Measure(range, 0), line->MeasureLetterRange(range, 0)) << range.low << "-" << range.high;
  }

  const int32_t before = measurer.Measure({0, 11}, 0).width;
  // The measurer stays alive while its runs change, so it must notice the new size and spacing by
  // itself. The last comparison shows that the change does alter the width, without which the one
  // before it would prove nothing.
  for (const NupaNodePtr& run : line->m_list) {
    run.As<NupaTextRun>()->m_charFormat.fontSize = 1800;
    run.As<NupaTextRun>()->m_charFormat.charSpacing = 20;
  }
  EXPECT_EQ(measurer.Measure({0, 11}, 0), line->MeasureLetterRange({0, 11}, 0));
  EXPECT_NE(measurer.Measure({0, 11}, 0).width, before);
}

TEST_F(TextLines, TabsMoveTheTextToTheirStops) {
  const auto line = AddLine(u"a\t1.5");
  // The width of the letters with the tab counted as nothing, which is the result whenever a stop
  // does not move the text.
  const int32_t untabbed = Advance(*line, {0, 1}) + Advance(*line, {2, 5});
  const auto widthWith = [&](_LS_TAB stop) {
    line->m_tabs = {stop};
    return line->MeasureLine(500).width;
  };
  // The line starts at 500 and the stop is at 2000, so the text behind the tab begins 1500 into
  // the line.
  EXPECT_EQ(widthWith({2000, L_ALIGN_LEFT}), 1500 + Advance(*line, {2, 5}));
  // The decimal point lands on the stop. The digit in front of it lies within the 1500, and the
  // point and the 5 follow.
  EXPECT_EQ(widthWith({2000, L_ALIGN_DECIMAL}), 1500 + Advance(*line, {3, 4}) + Advance(*line, {4, 5}));
  EXPECT_EQ(widthWith({2000, L_ALIGN_RIGHT}), untabbed);
  // The start at 500 plus about 144 for the first letter is 644, already beyond 600.
  EXPECT_EQ(widthWith({600, L_ALIGN_LEFT}), untabbed) << "the text has passed the stop";

  // Twenty letters centred on 300 end near 1740, although they are measured as ending near 2880.
  const auto centred = AddLine(u"\taaaaaaaaaaaaaaaaaaaa\t");
  // The second tab must choose its stop from the centred end near 1740 and so takes 2000. Going by
  // the measured 2880 it would take 4000.
  centred->m_tabs = {{300, L_ALIGN_CENTERED}, {2000, L_ALIGN_LEFT}, {4000, L_ALIGN_LEFT}};
  EXPECT_EQ(centred->MeasureLine(0).width, 2000);
}

TEST_F(TextLines, SegmentsEndWhereALineMayBreak) {
  const auto line = AddLine(u"ab c-d\u6f22\u5b57");
  // The loop ends at the first empty segment, which is kept in the list and appears below as {8,
  // 8}. The space and the hyphen stay with the segment they close, and the two ideographs may be
  // parted from each other. A line without letters answers {-1, -1}.
  std::vector<Range> segments{line->FirstRotatableSegment()};
  while (segments.back().low < segments.back().high) segments.push_back(line->NextRotatableSegment(segments.back()));
  EXPECT_THAT(segments, ElementsAre(Range{0, 3}, Range{3, 5}, Range{5, 7}, Range{7, 8}, Range{8, 8}));
  EXPECT_EQ(AddLine(u"")->FirstRotatableSegment(), (Range{-1, -1}));

  const auto indented = AddLine(u"  ab cd");
  // The two leading spaces are not part of the first word, so its width is that of letters 2 to 4.
  indented->MeasureFirstWord();
  EXPECT_EQ(indented->m_firstWordWidth, Advance(*indented, {2, 4}));
}

TEST_F(TextLines, RunsAreSortedAndStretchedOverTheLine) {
  const auto line = AddLine(u"abcdefghijkl", {{5, 9}, {1, 3}});
  // With the line's own range unset, the runs must still reach from letter 0 to letter 12. Sorted
  // they are {1, 3} and {5, 9}; the first then grows down to 0 and up to the start of the second,
  // which grows to the end.
  line->m_Range = {-1, -1};
  line->MakeRunRangesContiguous();
  EXPECT_THAT(RunRanges(*line), ElementsAre(Range{0, 5}, Range{5, 12}));
}

TEST_F(TextLines, RunsSplitBehindTabsAndGiveUpTheirRoom) {
  const auto line = AddLine(u"ab\t\tcd\t");
  // A tab stays at the end of its run and the cut comes behind it. The last tab closes the line,
  // so no empty run follows.
  line->SplitRunsAtBreaks();
  ASSERT_THAT(RunRanges(*line), ElementsAre(Range{0, 3}, Range{3, 4}, Range{4, 7}));

  // The boxes shrink to the letters while the ranges keep their tabs. The middle run holds a tab
  // and nothing else, so it is left with no box at all.
  line->ExcludeTabsFromRuns();
  const auto runs = NodesOf(line->m_list);
  EXPECT_EQ(runs[0]->Box(), (tagRECT{kLeft, 1000, kLeft + 2 * kPitch, 1200}));
  EXPECT_EQ(runs[1]->Box(), kUnsetRect);
  EXPECT_EQ(runs[2]->Box(), (tagRECT{kLeft + 4 * kPitch, 1000, kLeft + 6 * kPitch, 1200}));
  EXPECT_EQ(runs[2].As<NupaTextRun>()->m_font, font);

  // Letter 7 is the end of the line and cuts nothing, while 5 falls inside {4, 7} and parts it.
  line->SplitRunAtLetter(7);
  line->SplitRunAtLetter(5);
  EXPECT_THAT(RunRanges(*line), ElementsAre(Range{0, 3}, Range{3, 4}, Range{4, 5}, Range{5, 7}));
}

TEST_F(TextLines, ShrinkingCutsTheRunsBackAndGrowingLeavesThem) {
  const auto line = AddLine(u"abcd");
  // Growing by 100 on the left leaves the run where it was. Taking 50 from the right cuts it to
  // 1000 + 576 - 50 = 1526.
  line->ExtendLeft(100);
  line->ExtendRight(-50);
  EXPECT_EQ(FirstRun(*line).Box(), (tagRECT{kLeft, 1000, kLeft + 4 * kPitch - 50, 1200}));
}

TEST_F(TextLines, TurningThereAndBackRestoresLettersAndBaseLine) {
  const auto line = AddLine(u"ab");
  const LetterArray letters = line->m_letters;
  // The baseline at 1160 is measured from the other side after the turn, 9000 - 1160 = 7840.
  // Turning back takes the page size with its sides swapped.
  line->ChangeOrientation(L_ROT_RIGHT, {6000, 9000});
  EXPECT_EQ(line->m_BaseLine, 9000 - 1160);
  EXPECT_FALSE(line->Flow().horizontal);
  line->ChangeOrientation(L_ROT_NONE, {9000, 6000});
  EXPECT_EQ(line->m_BaseLine, 1160);
  EXPECT_EQ(line->m_letters, letters);
}

TEST_F(TextLines, ACopyAppendsTheLettersAndReplacesTheRest) {
  const auto source = AddLine(u"abc");
  source->m_bullets.resize(2);
  source->m_border.top.width = 20;
  const auto target = AddLine(u"xy");
  target->m_bullets.resize(5);
  target->CopyAttributes(source);
  // Copying a line onto itself must change nothing. Otherwise the appended letters would show up
  // twice in the text below.
  target->CopyAttributes(target);
  EXPECT_EQ(target->m_letters.Text(), u"xyabc");
  EXPECT_EQ(target->m_bullets.size(), 2u);
  EXPECT_EQ(target->m_BaseLine, source->m_BaseLine);
  EXPECT_EQ(target->m_border, source->m_border);
}

TEST_F(TextLines, StatisticsWeighFontSizesByLetters) {
  const auto line = AddLine(u"abcdefghij", {{0, 2}, {2, 10}});
  FirstRun(*line).m_charFormat.fontSize = 2200;
  // The mean is (2 * 2200 + 8 * 1200) / 10 = 1400, where a plain mean of the two runs would be
  // 1700. Ten letters reach the limit for few but miss the 11 for many, so the first limit is
  // inclusive.
  line->CalcStatistics({.fewLetters = 10, .manyLetters = 11, .largeFontSize = 1400});
  const NodeStatistics& result = line->m_statistics;
  EXPECT_THAT((std::array{result.minFontSize, result.meanFontSize, result.maxFontSize}), ElementsAre(1200, 1400, 2200));
  EXPECT_THAT((std::array{result.fewLetterLines, result.manyLetterLines, result.smallFontLines, result.largeFontLines}),
              ElementsAre(1, 0, 0, 1));
}

TEST_F(TextLines, TheCheckNamesEachPlantedFault) {
  using Line = NupaLTextLine;
  // Returns a function that sets up the first run. Spacing and scale are captured by value, since
  // the function is called long after these parameters are gone.
  const auto spaced = [](int32_t spacing, int32_t scale) {
    return [=](Line& line) {
      NupaCharFormat& format = FirstRun(line).m_charFormat;
      format.set = L_CF_CHARSPACING;
      format.charSpacing = spacing;
      format.scale = scale;
    };
  };
  // Pairs a change to a correct line with the messages it must cause. The spacing cases sit on
  // both sides of their limits: -36 passes and -37 is reported, a scale of 700 or 1300 passes and
  // 1301 is reported.
  const std::pair<std::function<void(Line&)>, std::vector<std::string>> cases[] = {
      {[](Line&) {}, {}},
      {[](Line& line) { line.m_lineDirection = L_TD_UNKNOWN; }, {"Wrong Text Direction"}},
      {[](Line& line) { FirstRun(line).m_Range.high = 5; }, {"Overlapped TextRuns"}},
      {[](Line& line) { line.m_list.back()->m_Range.high = 7; }, {"TextRuns doesn't overlap line"}},
      {[](Line& line) { FirstRun(line).m_Range.high = 0; }, {"Wrong Text Run Range"}},
      {spaced(-kPitch / 4, 700), {}},
      {spaced(-kPitch / 4 - 1, 1300), {"Condensed charspace is too small"}},
      {spaced(2 * kPitch + 1, 1301), {"Expanded charspace is too big", "Scale is too big or small"}},
      {[](Line& line) { std::swap(line.m_letters[1], line.m_letters[2]); }, {"Wrong letter order"}},
      {[](Line& line) { line.m_letters[2].charCode = u'\t'; }, {"Wrong number of tabulator position"}},
      {[&](Line&) { para->m_Format.leftIndent = kPitch + 1; }, {"Wrong Left indent"}},
      {[&](Line&) { para->m_Format.rightIndent = 30 * kPitch; }, {"Empty space for text", "Wrong Right indent"}},
      {[&](Line&) { para->m_Format.set = L_PF_BULLETS, para->m_Format.bullets.type = L_BULT_BULLET; },
       {"No distance at bullet"}},
      {[&](Line&) { para->m_hasDropped = true; }, {"Wrong DropCap Range", "Wrong DropCap TextRun"}},
  };
  for (const auto& [plant, expected] : cases) {
    // Line and format start afresh for each case, because many cases alter the shared paragraph.
    // m_hasDropped is not reset, so the case that sets it has to stay last.
    para->m_list.clear();
    para->m_Format = NupaParaFormat();
    const auto line = AddLine(u"abcdefgh", {{0, 4}, {4, 8}});
    plant(*line);
    EXPECT_THAT(Findings(*line), UnorderedElementsAreArray(expected));
  }
}

TEST_F(TextLines, TheFitOfTheTextIsCheckedOnlyOnRequest) {
  // The check looks at the neighbouring line, so the order matters. After the 3 letters of the
  // first line, the 10 of the next word would still fit into 30. The second line has 29 letters
  // and no room for another word, and the third has 31.
  const auto tooShort = AddLine(u"ab ");
  const auto full = AddLine(u"abcdefghij abcdefghij abcdefg");
  const auto tooLong = AddLine(u"abcdefghij abcdefghij abcdefghi");
  EXPECT_THAT(Findings(*tooShort), IsEmpty());
  EXPECT_THAT(Findings(*tooShort, true), ElementsAre("Next word slip to this line"));
  EXPECT_THAT(Findings(*full, true), IsEmpty());
  EXPECT_THAT(Findings(*tooLong, true), ElementsAre("Text doesn't fit into area"));
  EXPECT_THAT(FirstRun(*tooLong).GetBackgroundColor(), testing::AnyOf(0xFFu, 0xAFu));
}

TEST_F(TextLines, ExtentsFollowTheShapeOfAnAreaAndTheMarginsOfACell) {
  const auto line = AddLine(u"ab");
  // The paragraph is made as high as the line, so that both lie beside the first rectangle of the
  // area alone and the wider one below it has no effect.
  para->m_shape = line->m_shape;
  para->m_Format.leftIndent = 5;
  para->m_Format.rightIndent = 6;
  para->m_Format.firstLineIndent = 7;
  area->m_shape = NupaShape(tagRECT{900, 1000, 3000, 1200});
  area->m_shape.AddRect({500, 1200, 5000, 2000});
  area->m_border.left.width = 20;
  EXPECT_EQ(line->GetContainerExtent(), (LineExtent{900, 3000}));
  // The left edge is 900 + 20 for the border + 5 = 925, the right one 3000 - 6 = 2994, and the
  // first line starts 7 further in. The extent of the line leaves out border and indents.
  EXPECT_EQ(para->GetContainerExtent(), (ParaExtent{925, 2994, 932}));

  const auto cell = CreateChildNode<NupaLCell>(*area);
  cell->m_shape = NupaShape(tagRECT{950, 1000, 2000, 1200});
  cell->m_innerMargin = {.top = 10, .bottom = 20, .right = 30, .left = 40};
  AppendChildNode(*cell, para);
  // Inside the cell the inner margins take the place of the area's border: 950 + 40 + 5 = 995 and
  // 2000 - 30 - 6 = 1964.
  EXPECT_EQ(para->GetContainerExtent(), (ParaExtent{995, 1964, 1002}));
}

TEST_F(TextLines, AParagraphKeepsItsTextInPlaceWhenItGrows) {
  para->m_Format.SetTabs(std::array{_LS_TAB{500, L_ALIGN_LEFT}, _LS_TAB{900, L_ALIGN_RIGHT}});
  // The clone is made before the change and must keep its stop at 500, which shows that the two do
  // not share their tab stops.
  const auto copy = CloneNode(para).As<NupaLPara>();
  // The left edge moves out by 30, so the indent and the left-aligned stop grow by 30 to keep the
  // text in place. The right-aligned stop stays at 900.
  para->ExtendLeft(30);
  para->ExtendBottom(40);
  EXPECT_EQ(para->m_Format.leftIndent, 30);
  EXPECT_EQ(para->m_Format.spaceAfter, 40);
  EXPECT_THAT(para->m_Format.Tabs(), ElementsAre(_LS_TAB{530, L_ALIGN_LEFT}, _LS_TAB{900, L_ALIGN_RIGHT}));
  EXPECT_EQ(copy->m_Format.Tabs()[0].position, 500);
}

TEST_F(TextLines, MirroringBackFlipsTheFormatOfLeftToRightTextOnly) {
  // The paragraph keeps the line as its child, so the reference remains good after the returned
  // Ref is gone.
  NupaTextRun& run = FirstRun(*AddLine(u"ab"));
  NupaParaFormat& format = para->m_Format;
  format.set = L_PF_LEFTINDENT;
  format.alignment = L_ALIGN_LEFT;
  format.leftIndent = 100;
  // Right to left has to come first, as it leaves the format as it was for the second pass. In
  // that pass the mirroring back turns the left indent of 100 into a right one.
  for (const _LE_TEXTDIRECTION direction : {L_TD_RIGHT_TO_LEFT, L_TD_LEFT_TO_RIGHT}) {
    run.m_charFormat.textdirection = direction;
    para->ChangeOrientation(L_ROT_MIRRORED, {9000, 9000});
    EXPECT_EQ(format.alignment, L_ALIGN_LEFT);
    para->ChangeOrientation(L_ROT_MIRRORED, {9000, 9000});
  }
  EXPECT_EQ(std::tuple(format.set, format.alignment, format.leftIndent, format.rightIndent),
            std::tuple(L_PF_RIGHTINDENT, L_ALIGN_RIGHT, 0, 100));
}

TEST_F(TextLines, AMarkerIsMeasuredFromItsLetters) {
  LetterArray letters = AddLine(u"(12) x")->m_letters;
  PDBullets marker;
  marker.type = L_BULT_NUMBER;
  // In "(12) x" the marker consists of the bracket, letters 1 and 2, and the closing bracket. The
  // space behind it counts in the extent once it is filled in as separator.
  PDBullets::FillPart(marker.m_before, letters, 0, 1);
  PDBullets::FillPart(marker.m_number, letters, 1, 3);
  PDBullets::FillPart(marker.m_after, letters, 3, 4);
  EXPECT_EQ(marker.GetMarkerExtent(), (Range{0, 4}));
  PDBullets::FillPart(marker.m_separator, letters, 4, 5);
  marker.CalcOrigRect();
  EXPECT_EQ(marker.GetMarkerExtent(), (Range{0, 5}));
  // The box of a part ends at the baseline, 1160, and not at the bottom of the letters, 1200.
  EXPECT_EQ(marker.m_number.rect, (tagRECT{kLeft + kPitch, 1000, kLeft + 3 * kPitch, 1160}));
  EXPECT_EQ(marker.distance, 5 * kPitch);

  PDBullets other = marker;
  EXPECT_TRUE(PDBullets::SameFormat(marker, other));
  other.m_after.text = u".";
  EXPECT_FALSE(PDBullets::SameFormat(marker, other));

  letters[2].SetRect(letters[1].Rect());  // the halves of a ligature
  // Both letters now share one box, so the second one is taken to start in its middle, at 1144 +
  // 72 = 1216.
  PDBullets::FillPart(other.m_number, letters, 2, 3);
  EXPECT_EQ(other.m_number.rect.left, kLeft + kPitch + kPitch / 2);
  // The separator copied from marker was in use; filling it again from the space that opens a line
  // leaves it invalid.
  PDBullets::FillPart(other.m_separator, AddLine(u" x")->m_letters, 0, 1);
  EXPECT_FALSE(other.m_separator.valid);
}

TEST_F(TextLines, DumpsAndDrawingsShowTheLine) {
  const auto line = AddLine(u"a\tb c");
  // The dump writes a line end behind the letter that carries this flag, hence the break between b
  // and the space in the expected text.
  line->m_letters[2].makeUp = L_MU_ENDOFLINE;
  line->m_tabs = {{777, L_ALIGN_LEFT, L_LEADER_HEAVY_LINE}};
  line->MustCut = line->KWN = true;
  line->m_bullets.emplace_back();
  const TempDirectory directory;

  DumpTreeToFile(*line, directory.Path("line.txt").native());
  EXPECT_THAT(directory.Read("line.txt"),
              AllOf(HasSubstr("= MustCut KWN \n"), HasSubstr("leadingChar: L_LEADER_HEAVY_LINE"),
                    HasSubstr("\"a\tb<NL>\n c  Bullet suspect 0:\n    isInvalid: no\n    type: -\n*")));
  DumpNodeTreeXmlDefault(*line, directory.WidePath("line.xml"));
  EXPECT_THAT(directory.Read("line.xml"), AllOf(HasSubstr("m_BaseLine=\"1160\""), HasSubstr("position=\"777\"")));

  MANWIN::set_directory(directory.WidePath());
  MANWIN* window = MANWIN::create_window("line", 0, 0, 500, 500, 0, 0, 9000, 9000);
  // The directory is shared by all windows, so it is put back before the assertion, which leaves
  // the test when it fails.
  MANWIN::set_directory(".");
  ASSERT_NE(window, nullptr);
  NodeDrawSetting setting;
  setting.lineGeometry = setting.lineDetails = setting.paraDetails = setting.paraIndents = true;
  DrawNodeTree(*para, window, "", setting);
  EXPECT_THAT(directory.Read(window->path()),
              AllOf(HasSubstr("LPara : Non defined"), HasSubstr("T 777"), HasSubstr(">777<")));
}

}  // namespace
