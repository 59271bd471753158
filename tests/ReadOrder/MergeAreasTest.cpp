/*
 * Checks how areas and text lines are joined without losing or doubling any text. Areas are first
 * tested for agreement and for foreign zones between them, then replaced by one area with one zone
 * that takes over their lines. Text lines that share a row become one new line whose letters,
 * runs, marks and stored facts come from its parts, and marks inside a line can split it again.
 * The last test puts these steps together where a floating area joins a narrow column. Many boxes
 * sit one unit on either side of a limit, so a changed number can turn a test round.
 */
#include "DetectorFixture.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/CPD.h"
#include "ReadOrder/shared/JoinFloatingAreasIntoColumns.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/MergeTextLines.h"

namespace {

using testing::ElementsAre;

// Both areas run from 1000 to 3000 across, with a gap from 2000 to 2200 between them. The members
// are initialised in the order of their declaration, so the areas must stay above the frame and
// the list that use them.
class AreaMerge : public DetectorFixture {
 protected:
  const Ref<NupaLArea> upper = page.Lines("upper", {1000, 1000, 3000, 2000}, 2);
  const Ref<NupaLArea> lower = page.Lines("lower", {1000, 2200, 3000, 3000}, 1);
  const Ref<NupaLFramed> frame = MainFrame({upper, lower});
  const NodeList areas{upper, lower};
};

TEST_F(AreaMerge, ReplacesAreasAndZonesAndKeepsEveryLineOnce) {
  upper->m_pZone->m_rodNumber = 7;
  upper->m_sign = lower->m_sign = SGN_HeaderORFooter;
  // Taken before the merge, because the merge takes the areas apart and needs the lines handed to
  // it.
  const NodeList lines = CollectLinesOfAreas(areas);
  ASSERT_TRUE(CanMergeAreas(rod, areas));
  // The check alone must leave the page as it was.
  EXPECT_EQ(page.Outline(), "Main(upper lower)");

  const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines);
  ASSERT_TRUE(merged);
  // The old areas are gone from the frame, but the merged one is not put in their place; that is
  // left to the caller. The same holds for its zone, which is not yet a child of the page.
  EXPECT_EQ(page.Outline(), "Main()");
  EXPECT_TRUE(frame->m_frames.empty());
  EXPECT_EQ(CountChildrenOfType(*page.physPage, NodeType::PZone), 0);
  // The two old areas hang below the merged one, ahead of the two lines and the one line taken
  // from them. Collecting must still return each line once.
  EXPECT_EQ(page.OutlineOf(merged->m_list), "LArea LArea LTextLine LTextLine LTextLine");
  EXPECT_EQ(CollectLinesOfAreas({merged}), lines);
  EXPECT_EQ(merged->Box(), (tagRECT{1000, 1000, 3000, 3000}));
  EXPECT_EQ(merged->m_pZone->Box(), merged->Box());
  EXPECT_EQ(merged->m_pZone->m_pArea, merged);
  // The number was set on the zone of the first area only.
  EXPECT_EQ(merged->m_pZone->m_rodNumber, 7);
  EXPECT_EQ(merged->m_sign, SGN_HeaderORFooter);
  EXPECT_TRUE(merged->HasMark(LAT_Synthetic));
}

TEST_F(AreaMerge, RefusesAreasThatDiffer) {
  // Changes one field, expects both functions to refuse, and puts the old value back, so that each
  // case differs from a mergeable pair in that field alone.
  const auto refusesWith = [&](auto& field, auto value) {
    const auto kept = std::exchange(field, value);
    // MergeAreas runs only if the check has refused; otherwise a wrong yes would take the areas
    // apart and upset the cases that follow.
    const bool refused = !CanMergeAreas(rod, areas) && !MergeAreas(rod, areas, {});
    field = kept;
    return refused;
  };
  EXPECT_TRUE(refusesWith(lower->m_zoneOrigin, L_ZO_USER));
  EXPECT_TRUE(refusesWith(lower->m_txtDirection, L_TD_RIGHT_TO_LEFT));
  EXPECT_TRUE(refusesWith(lower->m_orientation, L_ROT_LEFT));
  EXPECT_TRUE(refusesWith(lower->m_sign, SGN_HeaderORFooter));
  EXPECT_TRUE(refusesWith(lower->m_pZone->m_language, 5));
  EXPECT_TRUE(refusesWith(lower->m_pZone->m_zoneType, L_ZONE_TABLE));
  EXPECT_TRUE(refusesWith(lower->m_pZone, nullptr));
  EXPECT_FALSE(CanMergeAreas(rod, {}));
  EXPECT_FALSE(CanMergeAreas(rod, {upper, frame}));

  // Right-to-left areas that agree with each other are still refused in the default orientation
  // and pass once both are mirrored.
  upper->m_txtDirection = lower->m_txtDirection = L_TD_RIGHT_TO_LEFT;
  EXPECT_FALSE(CanMergeAreas(rod, areas));
  upper->m_orientation = lower->m_orientation = L_ROT_MIRRORED;
  EXPECT_TRUE(CanMergeAreas(rod, areas));
}

TEST_F(AreaMerge, ForeignZoneInTheGapStopsItButOneThatTouchesDoesNot) {
  // The zone begins at 3000, exactly where the areas end, and lies within the height of the gap.
  const Ref<NupaPZone> foreign = page.Text("foreign", {3000, 2050, 4000, 2150})->m_pZone;
  EXPECT_TRUE(CanMergeAreas(rod, areas));
  // Moves the left edge out to 2999, so that the zone overlaps the gap by one unit.
  foreign->m_shape.ExtendLeft(1);
  EXPECT_FALSE(CanMergeAreas(rod, areas));
  // Off the page but listed among the ignored zones, it must still count as an obstacle.
  UnlinkNode(foreign);
  rod.m_ignoreZones = {foreign};
  EXPECT_FALSE(CanMergeAreas(rod, areas));
}

TEST_F(AreaMerge, TakesTheColourOfTheSurroundingsBeforeThatOfTheFirstArea) {
  upper->m_backgroundColor = 0x0000ff;
  // The lower area has the frame's colour, so only the first area's colour could give a different
  // result.
  lower->m_backgroundColor = frame->m_backgroundColor = 0x00ffff;
  EXPECT_EQ(MergeAreas(rod, areas, {})->m_backgroundColor, 0x00ffffu);
}

class LineMerge : public DetectorFixture {
 protected:
  // With one run over all its letters.
  Ref<NupaLTextLine> Line(std::u16string_view text, const tagRECT& box) {
    // Each line gets an area of its own, so the lines handed to the merge come from different
    // parents.
    const Ref<NupaLArea> area = page.Text("area", box);
    page.Add({area});
    const auto count = static_cast<int32_t>(text.size());
    const Ref<NupaLTextLine> line = page.AddLine(*area, box, count);
    for (int32_t index = 0; index < count; ++index) line->m_letters[index].charCode = text[index];
    // Assigned, not added: the last letter carries the end of the line and nothing else until a
    // test changes it.
    line->m_letters.back().makeUp = L_MU_ENDOFLINE;
    CreateChildNode<NupaTextRun>(*line)->m_Range = {0, count};
    return line;
  }

  static std::vector<std::u16string> Texts(const NodeList& lines) {
    std::vector<std::u16string> texts;
    for (const auto& line : NodesOf<NupaLTextLine>(lines)) texts.push_back(line->m_letters.Text());
    return texts;
  }
};

TEST_F(LineMerge, JoinsTheLinesOfARowWithOneSpace) {
  // The second line starts 50 before the first ends and still joins. The third begins at 1200,
  // where the row above ends, and joins as well. The fourth overlaps the third by 51 and stays
  // out, and the fifth begins one unit below the fourth.
  const Ref<NupaLTextLine> first = Line(u"one ", {1000, 1000, 1400, 1200});
  NodeList lines{first, Line(u"two ", {1350, 1000, 1750, 1200}), Line(u"six ", {2000, 1200, 2400, 1400}),
                 Line(u"ten ", {2349, 1200, 2749, 1400}), Line(u"end ", {2749, 1401, 3149, 1600})};
  const NodeList newLines = MergeTextLines(rod, lines);

  EXPECT_THAT(Texts(lines), ElementsAre(u"one two six ", u"ten ", u"end "));
  // Only lines made by joining are returned. They have no parent yet, so the caller has to place
  // them.
  ASSERT_THAT(newLines, ElementsAre(lines.front()));
  EXPECT_FALSE(newLines.front()->m_Parent);
  // The run of the third part moves behind the four letters each of the first two, from 0 to 4 to
  // 8 to 12. The end is exclusive.
  EXPECT_EQ(FindLastNode<NupaTextRun>(*newLines.front())->m_Range, (_LS_COUNTRANGE{8, 12}));
  // The joined line is a new node; its sources keep their letters.
  EXPECT_EQ(first->m_letters.Text(), u"one ");

  // This mode joins the lines that the row test has just kept apart.
  MergeTextLines(rod, lines, LineJoin::WholeList);
  EXPECT_THAT(Texts(lines), ElementsAre(u"one two six ten end "));
}

// Two lines level with each other, the second right behind the first, make one row on a first run. On a stored page
// formatted again they do only where the page showed them in one paragraph: the paragraph that the page read next,
// joined into the row, would lose its start, and the blank between the two would become a tab.
TEST_F(LineMerge, LinesOfAStoredPageMakeARowOnlyWithinOneOfItsParagraphs) {
  const StoredLine starting{.paragraph = 0, .paragraphOfEnd = 0, .startsParagraph = true};
  const StoredLine goingOn{.paragraph = 0, .paragraphOfEnd = 0};
  const StoredLine next{.paragraph = 8, .paragraphOfEnd = 8, .startsParagraph = true};
  const struct {
    const char* what;
    StoredLine first, second;
    size_t rows;
  } cases[] = {
      {"a first run", {}, {}, 1},
      {"one paragraph", starting, goingOn, 1},
      {"the paragraph read next", starting, next, 2},
  };
  for (const auto& [what, firstShown, secondShown, rows] : cases) {
    // The boxes are the same in all cases, overlapping by 50, so only what was stored can decide.
    const Ref<NupaLTextLine> first = Line(u"zendorf ", {1000, 1000, 1800, 1200});
    const Ref<NupaLTextLine> second = Line(u"two ", {1750, 1000, 2150, 1200});
    first->stored = firstShown;
    second->stored = secondShown;
    NodeList lines{first, second};
    MergeTextLines(rod, lines);
    EXPECT_EQ(lines.size(), rows) << what;
  }
}

// What a stored page showed of the joined line: it begins as the first line did, with the list marker that the first
// opens with, and ends as the second did.
TEST_F(LineMerge, TheJoinedLineBeginsAsItsFirstLineDidAndEndsAsItsSecondDid) {
  const Ref<NupaLTextLine> first = Line(u"zendorf ", {1000, 1000, 1800, 1200});
  const Ref<NupaLTextLine> second = Line(u"two ", {1750, 1000, 2150, 1200});
  first->stored = {.paragraph = 0,
                   .paragraphOfEnd = 0,
                   .lastLetter = 6,
                   .startsParagraph = true,
                   .startsContinuation = true,
                   .endsInLineBreak = false,
                   .marker = L_BULT_NUMBER};
  // It begins in paragraph 0, like the first line, which permits the join, but ends in paragraph
  // 8.
  second->stored = {.paragraph = 0, .paragraphOfEnd = 8, .lastLetter = 10, .endsInLineBreak = true};
  NodeList lines{first, second};
  ASSERT_EQ(MergeTextLines(rod, lines).size(), 1u);
  const StoredLine& joined = lines.front().As<NupaLTextLine>()->stored;
  EXPECT_EQ(joined.marker, L_BULT_NUMBER);
  EXPECT_TRUE(joined.startsParagraph);
  EXPECT_TRUE(joined.startsContinuation);
  EXPECT_EQ(joined.paragraph, 0);
  // Both values come from the second line unchanged; the letter position is not shifted by the
  // length of the first.
  EXPECT_EQ(std::pair(joined.paragraphOfEnd, joined.lastLetter), std::pair(8, 10));
  EXPECT_TRUE(joined.endsInLineBreak);
}

TEST_F(LineMerge, EndOfZoneMarksStayWhereTheyWereAndCutNothing) {
  const Ref<NupaLTextLine> first = Line(u"one", {1000, 1000, 1300, 1200});
  // Added to the end of the line, so the last letter now holds two marks, of which only the end of
  // the zone may survive the join.
  first->m_letters.back().makeUp |= L_MU_ENDOFZONE;
  const Ref<NupaLTextLine> second = Line(u"two ", {1500, 1020, 1900, 1220});
  second->m_letters[0].makeUp |= L_MU_ENDOFZONE;
  NodeList lines{first, second};
  MergeTextLines(rod, lines);
  ASSERT_THAT(Texts(lines), ElementsAre(u"one two "));
  const LetterArray& joined = lines.front().As<NupaLTextLine>()->m_letters;
  // The first text has no blank at its end, so one is put in. It fills the gap from 1300 to 1500,
  // and its top and bottom are the means of both lines, 1010 and 1210.
  EXPECT_EQ(joined[3].Rect(), (tagRECT{1300, 1010, 1500, 1210}));
  std::vector<uint32_t> marks;
  for (const _LS_LETTER& letter : joined) marks.push_back(letter.makeUp & (L_MU_ENDOFLINE | L_MU_ENDOFZONE));
  EXPECT_THAT(marks, ElementsAre(0, 0, L_MU_ENDOFZONE, 0, L_MU_ENDOFZONE, 0, 0, L_MU_ENDOFLINE));
}

// A page formatted before holds a soft break behind each line but the last of a paragraph. Joined into one row, the
// first line's break goes: left there, it would cut the row again behind the first line, and the second's text would
// be lost.
TEST_F(LineMerge, ASoftBreakBehindTheFirstLineCutsNothing) {
  const Ref<NupaLTextLine> first = Line(u"one", {1000, 1000, 1300, 1200});
  // Replaces the end-of-line mark, so the soft break is the only mark on this letter.
  first->m_letters.back().makeUp = L_MU_SOFTBREAK;
  NodeList lines{first, Line(u"two ", {1500, 1000, 1900, 1200})};
  ASSERT_EQ(MergeTextLines(rod, lines).size(), 1u);
  ASSERT_THAT(Texts(lines), ElementsAre(u"one two "));
  std::vector<uint32_t> marks;
  for (const _LS_LETTER& letter : lines.front().As<NupaLTextLine>()->m_letters) {
    marks.push_back(letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK));
  }
  EXPECT_THAT(marks, ElementsAre(0, 0, 0, 0, 0, 0, 0, L_MU_ENDOFLINE));
}

TEST_F(LineMerge, LeavesLinesOfMixedDirectionsOrWithoutLettersAlone) {
  const Ref<NupaLTextLine> second = Line(u"two ", {1500, 1000, 1900, 1200});
  NodeList lines{Line(u"one ", {1000, 1000, 1400, 1200}), second};
  second->m_lineDirection = L_TD_RIGHT_TO_LEFT;
  EXPECT_TRUE(MergeTextLines(rod, lines).empty());
  second->m_lineDirection = L_TD_LEFT_TO_RIGHT;
  // With the directions equal again, the missing letters alone must now prevent the join.
  second->m_letters.clear();
  EXPECT_TRUE(MergeTextLines(rod, lines).empty());
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LineMerge, SplitsBehindTheMarksThatEndALine) {
  // An end of line or a soft break on the second letter makes two pieces. An end of zone does not
  // cut, so the line stays whole.
  const std::pair<uint32_t, size_t> cases[] = {{L_MU_ENDOFLINE, 2}, {L_MU_SOFTBREAK, 2}, {L_MU_ENDOFZONE, 1}};
  for (const auto& [mark, pieceCount] : cases) {
    const Ref<NupaLTextLine> line = Line(u"abcd ", {1000, 1000, 1500, 1200});
    line->m_letters[1].makeUp = mark;
    Ref<NupaPhysPage> found;
    CPD detector(&settings);
    const std::vector<std::u16string> pieces = Texts(SplitTextLineAtMarks(*line, found, detector));
    ASSERT_EQ(pieces.size(), pieceCount) << mark;
    // Holds for one piece as well as for two. The mark on the last letter must not add an empty
    // piece.
    EXPECT_TRUE(pieces.front().starts_with(u"ab") && pieces.back().ends_with(u"cd ")) << mark;
    // The page is reported even if nothing was split.
    EXPECT_EQ(found, page.physPage);
  }
}

using FloatingAreaJoin = DetectorFixture;

TEST_F(FloatingAreaJoin, NarrowColumnTakesInWhatItsFullWidthCovers) {
  const auto narrow = page.Column({page.Lines("narrow", {6000, 1000, 8000, 3000}, 1)});
  // Together with the narrow column this would reach from 4999 to 8000, which is 3001 and one more
  // than the width of the other column.
  const auto floating = page.Lines("floating", {4999, 1000, 5800, 3000}, 1);
  const auto band = page.Band({page.Column({page.Text("wide", {1000, 1000, 4000, 3000})}), narrow, floating});
  MainFrame({band});

  JoinFloatingAreasIntoColumns(rod, *band);
  EXPECT_EQ(page.Outline(*band), "Band(Column(wide) Column(narrow) floating)");

  // A negative amount pulls the edge in, to 5000, and the joined width becomes exactly 3000.
  floating->m_shape.ExtendLeft(-1);
  JoinFloatingAreasIntoColumns(rod, *band);
  ASSERT_EQ(page.Outline(*band), "Band(Column(wide) Column(LArea))");
  EXPECT_EQ(narrow->Box(), (tagRECT{5000, 1000, 8000, 3000}));
  // The two areas held one line each, side by side, and these were joined into one row.
  EXPECT_EQ(CollectLinesOfAreas(narrow->m_areas).size(), 1u);
  // One zone for the wide text and one for the merged area, which here does end up on the page.
  EXPECT_EQ(CountChildrenOfType(*page.physPage, NodeType::PZone), 2);
}

}  // namespace
