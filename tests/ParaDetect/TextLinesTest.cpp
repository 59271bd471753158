#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/form/NupaLInputLine.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/lines/BuildTabStops.h"
#include "ParaDetect/lines/CompensateSlope.h"
#include "ParaDetect/lines/FindContainingNode.h"
#include "ParaDetect/lines/LineGeometry.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/lines/PageBuilding.h"
#include "ParaDetect/lines/PrepareLines.h"
#include "ParaDetect/lines/RecalcLineData.h"

namespace {

using testing::ElementsAre;

std::vector<std::u16string> TextsOf(const NupaNode& container) {
  std::vector<std::u16string> texts;
  for (const Ref<NupaLTextLine>& line : LinesOf(container)) texts.push_back(line->m_letters.Text());
  return texts;
}

TEST(TextLines, AreMeasuredFromTheirLetters) {
  const TypedText text({"Two 12  words.", "  on, and"});
  const NupaLTextLine& line = text.Line(0);

  EXPECT_THAT(TextsOf(*text.area), ElementsAre(u"Two 12 words. ", u"on, and "));
  EXPECT_EQ(line.Box(), (tagRECT{1440, 1440, 1440 + 14 * 120, 1640}));
  EXPECT_EQ(std::tie(line.m_BaseLine, line.m_CellHeight, line.m_AveChar), std::tuple(1600, 200, 120));
  EXPECT_EQ(std::tie(line.m_MinSpace, line.MaxSpace), std::tuple(120, 240));
  EXPECT_EQ(std::tie(line.FirstWord, line.m_firstWordLetters), std::tuple(360, 3));
  EXPECT_EQ(std::tie(line.m_letterCount, line.m_alphaCount), std::tuple(11, 8));
  EXPECT_TRUE(line.HasPunctEnd && line.HasCapitalStart);
  EXPECT_FALSE(text.Line(1).HasPunctEnd || text.Line(1).HasCapitalStart);
  // The added space ends the line, and the run covers it.
  EXPECT_EQ(line.m_letters[12].makeUp, 0u);
  EXPECT_EQ(line.m_letters[13].makeUp, L_MU_ENDOFLINE);
  EXPECT_EQ(text.Line(1).m_list.front()->m_Range, (_LS_COUNTRANGE{0, 8}));
}

TEST(TextLines, NoLetterIsLostBehindTheLastLineEndOrBesideAllCells) {
  const TypedText text({});
  const Ref<NupaLArea> area = TypedText::Area(20, 4);
  const Ref<NupaLTable> table = CreateChildNode<NupaLTable>(*area);
  const Ref<NupaLCell> upper = CreateChildNode<NupaLCell>(*table);
  const Ref<NupaLCell> lower = CreateChildNode<NupaLCell>(*table);
  upper->m_shape = NupaShape(tagRECT{1440, 1440, 3000, 1680});
  lower->m_shape = NupaShape(tagRECT{1440, 1680, 3000, 1920});
  LetterArray letters = TypedText::Letters({"in", "", "below", "", "", "", "outside"});
  letters.back().makeUp = 0;

  text.detector.AnalyzeTextLine(letters, {.tableAreas = {area}});

  EXPECT_THAT(TextsOf(*upper), ElementsAre(u"in "));
  EXPECT_THAT(TextsOf(*lower), ElementsAre(u"below ", u"outside "));
  EXPECT_TRUE(letters.empty());
}

TEST(TextLines, GoToTheSmallestAreaAroundThemWithCopiesOfTheirRuns) {
  const TypedText text({});
  const Ref<NupaLArea> large = TypedText::Area(80, 3);
  const Ref<NupaLArea> small = TypedText::Area(80, 1);
  LetterArray letters = TypedText::Letters({std::string(70, 'a'), "bcd"});

  text.detector.AnalyzeTextLine(
      letters, {.textAreas = {large, small}, .textElements = {TypedText::Run({71, 73}), TypedText::Run({0, 71})}});

  ASSERT_THAT(TextsOf(*large), ElementsAre(u"bcd "));
  const NodeList& runs = LinesOf(*large)[0]->m_list;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs.front()->m_Range, (_LS_COUNTRANGE{1, 4}));
  EXPECT_EQ(runs.back()->m_Range, (_LS_COUNTRANGE{0, 1}));
  EXPECT_EQ(LinesOf(*small).at(0)->m_list.size(), 1u);
}

// A line reaching from an area into a smaller one drawn inside it stays where the whole of it lies; an area that only
// overlaps the one around the line, or holds all or most of it, takes it by being smaller.
TEST(TextLines, GoToTheSmallestAreaAroundTheirCentreUnlessThatOneLiesInsideAnAreaAroundTheWholeLine) {
  struct Case {
    const char* what;
    tagRECT smaller;
    bool toSmaller;
  };
  const Case kCases[] = {{"inside the area around the line", {2000, 1100, 6000, 3000}, false},
                         {"overlapping the area around the line", {2000, 1100, 9500, 3000}, true},
                         {"around the whole line", {900, 900, 6000, 1300}, true},
                         {"around most of the line", {1100, 900, 4900, 1300}, true}};
  const Ref<NupaLTextLine> line = MakeNode<NupaLTextLine>();
  line->m_shape = NupaShape(tagRECT{1000, 1000, 5000, 1200});
  for (const Case& test : kCases) {
    const Ref<NupaLArea> around = MakeNode<NupaLArea>();
    around->m_shape = NupaShape(tagRECT{500, 500, 9000, 9000});
    const Ref<NupaLArea> smaller = MakeNode<NupaLArea>();
    smaller->m_shape = NupaShape(test.smaller);

    const NupaNodePtr found = FindContainingNode({around, smaller}, *line, false);

    EXPECT_EQ(found, test.toSmaller ? NupaNodePtr(smaller) : NupaNodePtr(around)) << test.what;
  }
}

// A page formatted before holds the marks of that run: a line feed made of the end space, one put behind the last
// word, the line feed of an empty paragraph, a carriage return, and a line feed put behind a hyphen that ended a
// paragraph. Each line ends once: as it did before that run, with its space, or, behind the hyphen, which that run
// made a plain one, with the blank that the paragraph's end becomes; the hyphen and the blank keep the marks that run
// stored them with, so that this run stores them as that run did.
TEST(TextLines, TheLineEndsOfAnEarlierRunEndTheirLinesOnce) {
  const TypedText text({});
  const Ref<NupaLArea> area = TypedText::Area(20, 5);
  LetterArray letters = TypedText::Letters({"one\n", "two", "three\r", "Zin-", "zendorf"});
  letters[3].makeUp = L_MU_ENDOFLINE | L_MU_ENDOFPARA;
  letters[12].makeUp = L_MU_SOFTBREAK;
  letters[16].makeUp = kBeforeInsertedBreak;
  letters.insert(letters.begin() + 17, BareLetter(u'\n', L_MU_ENDOFLINE | L_MU_ENDOFPARA | L_MU_ENDOFWORD));
  letters.insert(letters.begin() + 7, {BareLetter(u'\n', L_MU_ENDOFPARA), BareLetter(u'\n', L_MU_ENDOFLINE)});

  text.detector.AnalyzeTextLine(letters, {.textAreas = {area}});

  ASSERT_THAT(TextsOf(*area), ElementsAre(u"one ", u"two ", u"three ", u"Zin- ", u"zendorf "));
  const TextLines lines = LinesOf(*area);
  EXPECT_EQ(lines[0]->m_letters.back().makeUp, L_MU_ENDOFLINE | L_MU_ENDOFPARA);
  EXPECT_EQ(lines[1]->m_letters.back().makeUp, L_MU_ENDOFLINE);
  EXPECT_EQ(lines[2]->m_letters.back().makeUp, L_MU_SOFTBREAK);
  EXPECT_EQ(lines[3]->m_letters[3].makeUp, kBeforeInsertedBreak);
  EXPECT_EQ(lines[3]->m_letters.back().makeUp, L_MU_ENDOFLINE | L_MU_ENDOFPARA | L_MU_ENDOFWORD);
}

// On a page formatted before, a hyphen at a line end keeps its softness where its word goes on in the next line: a soft
// hyphen that ends the line, or a hyphen whose line an edit ended with a blank that keeps the hyphen's softness. A
// paragraph's end parts the word, and so does the blank that its mark becomes, which joins no word; the hyphen in front
// of it keeps the mark it has, soft where an edit cut the word's tail off into another paragraph. A run that lays the
// page out anew takes back a paragraph's end that the storing run put behind a hyphen whose word went on behind it.
TEST(TextLines, OnAPageFormattedBeforeAHyphenAtALineEndStaysSoftWhereItsWordGoesOn) {
  constexpr uint32_t kSoftEnd = L_MU_ENDOFLINE | L_MU_SOFTHYPHEN;
  constexpr uint32_t kAllEnds = L_MU_ENDOFLINE | L_MU_ENDOFPARA | L_MU_ENDOFWORD | L_MU_ENDOFZONE;
  struct Case {
    const char* name;
    std::vector<_LS_LETTER> behindHyphen;  // put between the hyphen and the next line
    uint32_t hyphen;
    bool joins;       // the line's end joins the hyphen's word to the next line
    bool softHyphen;  // as the hyphen ends up
    StoredPage::Keeps keeps = StoredPage::Keeps::Decisions;
  };
  const Case cases[] = {
      {"a soft hyphen", {}, kSoftEnd, true, true},
      {"a hyphen", {}, L_MU_ENDOFLINE, false, false},
      {"a soft blank", {BareLetter(u' ', kSoftEnd)}, L_MU_SOFTHYPHEN, true, true},
      {"a blank", {BareLetter(u' ', L_MU_ENDOFLINE)}, L_MU_SOFTHYPHEN, false, true},
      {"a paragraph's end", {BareLetter(u'\n', kSoftEnd | L_MU_ENDOFPARA)}, L_MU_SOFTHYPHEN, false, true},
      // A paragraph linked to one further on: its word goes on there.
      {"a plain paragraph's end", {BareLetter(u'\n', L_MU_ENDOFLINE | L_MU_ENDOFPARA)}, L_MU_SOFTHYPHEN, false, true},
      // A run that ended the paragraph at the hyphen made it a plain one, and put the paragraph's end behind it.
      {"a paragraph's end put behind the hyphen", {BareLetter(u'\n', kAllEnds)}, kBeforeInsertedBreak, false, false},
      {"laid out anew, a paragraph's end put behind the hyphen",
       {BareLetter(u'\n', kAllEnds)},
       kBeforeInsertedBreak,
       false,
       false,
       StoredPage::Keeps::Letters},
      // The word went on in the letters behind the paragraph's end. A run that keeps the stored paragraphs keeps the
      // end; one that lays the page out anew takes it back.
      {"a paragraph's end put behind the hyphen, the word going on behind it",
       {BareLetter(u'\n', kAllEnds)},
       kBeforeInsertedBreak | kWordGoesOnBehindEnd,
       false,
       false},
      {"laid out anew, a paragraph's end put behind the hyphen, the word going on behind it",
       {BareLetter(u'\n', kAllEnds)},
       kBeforeInsertedBreak | kWordGoesOnBehindEnd,
       true,
       true,
       StoredPage::Keeps::Letters},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypedText text({});
    const Ref<NupaLArea> area = TypedText::Area(20, 5);
    LetterArray letters = TypedText::Letters({"one Zin-", "zendorf two"});
    letters[7].makeUp = c.hyphen;
    letters.insert(letters.begin() + 8, c.behindHyphen.begin(), c.behindHyphen.end());

    const StoredPage stored(c.keeps);
    text.detector.AnalyzeTextLine(letters, {.textAreas = {area}, .stored = &stored});

    const TextLines lines = LinesOf(*area);
    ASSERT_EQ(lines.size(), 2u);
    if (c.joins) EXPECT_EQ(lines[0]->m_letters.back().makeUp & L_MU_ENDOFPARA, 0u) << "no paragraph's end is left";
    if ((c.hyphen & kBeforeInsertedBreak) != 0)
      EXPECT_FALSE(lines[0]->stored.endsInSoftHyphen) << "the page showed it plain";
    if (!c.joins) EXPECT_EQ(lines[0]->m_letters.back().makeUp & L_MU_SOFTHYPHEN, 0u) << "its end joins no word";
    EXPECT_EQ((lines[0]->m_letters[7].makeUp & L_MU_SOFTHYPHEN) != 0, c.softHyphen);
  }
}

// On a page formatted before, the lines come in the order of their letters. Only a line of letters that no zone of the
// stored page named, such as a heading that a document pass parted off and whose letters went behind all others, goes
// where its stored paragraph was read: in front of the lines of the paragraphs read behind it.
TEST(TextLines, OnAPageFormattedBeforeOnlyALineBeyondEveryZoneTakesItsStoredPlace) {
  struct Case {
    const char* name;
    std::optional<_LS_COUNTRANGE> beyond;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {"letters beyond every zone", {{6, 10}}, {u"one ", u"Head ", u"two "}},
      {"letters a zone named", std::nullopt, {u"one ", u"two ", u"Head "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypedText text({});
    const Ref<NupaLArea> area = TypedText::Area(20, 5);
    // As in a run over a stored page, the area's zone no longer names a range of letters.
    const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
    zone->m_zoneType = L_ZONE_TEXT;
    area->SetAttachedZone(zone);
    LetterArray letters = TypedText::Letters({"one", "two", "Head"});
    // The stored page read "Head" between the two others.
    StoredPage stored;
    stored.AddParagraph(0, {.end = 3, .place = 0});
    stored.AddParagraph(3, {.end = 6, .place = 2});
    stored.AddParagraph(6, {.end = 10, .place = 1});
    if (c.beyond) stored.AddLettersBeyondZones({zone, *c.beyond});

    text.detector.AnalyzeTextLine(letters, {.textAreas = {area}, .stored = &stored});

    EXPECT_EQ(TextsOf(*area), c.lines);
  }
}

// The line whose first word goes on from the soft hyphen that ends the line before, within one stored paragraph, says
// so, whether the run keeps the stored page's decisions or lays the page out anew: the word is a fact of its letters.
TEST(TextLines, OfAStoredPageSayWhereTheirFirstWordGoesOnFromTheLineBefore) {
  const struct {
    const char* name;
    StoredPage::Keeps keeps;
    bool oneParagraph;
    bool goesOn;
  } cases[] = {
      {"one paragraph", StoredPage::Keeps::Decisions, true, true},
      {"one paragraph, laid out anew", StoredPage::Keeps::Letters, true, true},
      {"two paragraphs", StoredPage::Keeps::Letters, false, false},
  };
  for (const auto& [name, keeps, oneParagraph, goesOn] : cases) {
    SCOPED_TRACE(name);
    const TypedText text({});
    const Ref<NupaLArea> area = TypedText::Area(20, 5);
    // "ab in-" ends its line at a soft hyphen.
    LetterArray letters = TypedText::Letters({"ab in-", "do it"});
    letters[5].makeUp |= L_MU_SOFTHYPHEN | L_MU_ENDOFLINE;
    StoredPage stored(keeps);
    if (oneParagraph) {
      stored.AddParagraph(0, {.end = letters.Count(), .lastLetter = letters.Count() - 1, .place = 0});
    } else {
      stored.AddParagraph(0, {.end = 6, .lastLetter = 5, .place = 0});
      stored.AddParagraph(6, {.end = letters.Count(), .lastLetter = letters.Count() - 1, .place = 1});
    }

    text.detector.AnalyzeTextLine(letters, {.textAreas = {area}, .stored = &stored});

    const TextLines lines = LinesOf(*area);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1]->m_letters.Text().substr(0, 3), u"do ");
    EXPECT_FALSE(StoredPage::ContinuesWord(*lines[0]));
    EXPECT_EQ(StoredPage::ContinuesWord(*lines[1]), goesOn);
  }
}

// The run that stored the page ended a line whose paragraph went on in the next column with two blanks, the second made
// the paragraph's end. A run that keeps the stored paragraphs keeps both; one that lays the page out anew takes the
// mark back, and the line ends with one blank, as before the storing run.
TEST(TextLines, OfAStoredPageEndALineThatWentOnInTheNextColumnWithTwoBlanksOnlyWhereItKeepsItsParagraphs) {
  const struct {
    const char* name;
    StoredPage::Keeps keeps;
    std::u16string firstLine;
  } cases[] = {
      {"keeping the paragraphs", StoredPage::Keeps::Decisions, u"one areas  "},
      {"laid out anew", StoredPage::Keeps::Letters, u"one areas "},
  };
  for (const auto& [name, keeps, firstLine] : cases) {
    SCOPED_TRACE(name);
    const TypedText text({});
    const Ref<NupaLArea> area = TypedText::Area(20, 5);
    LetterArray letters = TypedText::Letters({"one areas ", "of the"});
    letters.insert(letters.begin() + 10, BareLetter(u'\r', L_MU_ENDOFLINE | L_MU_ENDOFPARA));
    StoredPage stored(keeps);
    stored.AddParagraph(0, {.end = 11, .lastLetter = 8, .place = 0});
    stored.AddParagraph(11, {.end = letters.Count(), .lastLetter = letters.Count() - 1, .place = 1});

    text.detector.AnalyzeTextLine(letters, {.textAreas = {area}, .stored = &stored});

    EXPECT_THAT(TextsOf(*area), ElementsAre(firstLine, u"of the "));
  }
}

TEST(TextLines, AreMeasuredAgainOnlyUpToTheirLastLineEnd) {
  const TypedText text({"wide words"});
  NupaLTextLine& line = text.Line(0);
  for (_LS_LETTER& letter : line.m_letters) letter.r += letter.r > 0 ? TypedText::kCell : 0;

  line.m_letters.back().makeUp = 0;  // the space that ended it
  text.detector.Refresh(line);
  EXPECT_EQ(line.m_AveChar, TypedText::kCell) << "letters behind the last line end are not measured";

  line.m_letters.back().makeUp = L_MU_ENDOFLINE;
  text.detector.Refresh(line);
  EXPECT_EQ(line.m_AveChar, 2 * TypedText::kCell);
}

TEST(TextLines, LabelsAndFieldsOfAFormGroupTakeTheirOwnLetters) {
  const TypedText text({});
  const Ref<NupaPageHeader> page = MakeNode<NupaPageHeader>();
  LetterArray& letters = page->GetOrCreatePhysPage()->m_letterArray;
  letters = TypedText::Letters({"Tel:12/34"});
  const Ref<NupaLFormGroup> group = CreateChildNode<NupaLFormGroup>(*page);
  group->m_Range = {0, 9};
  NodeList made;
  for (const _LS_COUNTRANGE range : {_LS_COUNTRANGE{4, 6}, {7, 9}}) {
    made.push_back(CreateChildNode<NupaLInputLine>(*group));
    made.back()->m_Range = range;
  }

  CPD::CreateTextLines(*page, made);
  text.detector.AnalyzeTextLine(letters, {.madeLines = made});

  EXPECT_THAT(TextsOf(*group), ElementsAre(u"Tel:", u"/"));
  EXPECT_EQ(group->m_list.back().As<NupaLInputLine>()->m_letters.Text(), u"34");
  EXPECT_EQ(group->m_Range, (_LS_COUNTRANGE{-1, -1}));
}

TEST(TextLines, WideGapsBecomeTabsRelativeToTheArea) {
  const TypedText text({"a name here   3 pounds", "a name here    4 pounds"});
  EXPECT_THAT(TextsOf(*text.area), ElementsAre(u"a name here 3 pounds ", u"a name here\t4 pounds "));
  EXPECT_THAT(text.Line(1).m_tabs, ElementsAre(_LS_TAB{1800, L_ALIGN_LEFT}));

  // Measuring again finds the same tab, once.
  text.detector.Refresh(text.Line(1));
  EXPECT_THAT(text.Line(1).m_tabs, ElementsAre(_LS_TAB{1440 + 1800, L_ALIGN_LEFT}));
}

TEST(TextLines, BulletsAndLeadersBecomeTabsAndNeighbouringTabsMerge) {
  const TypedText text({"* ab cd ef"});
  NupaLTextLine& line = text.Line(0);
  line.m_letters[0].makeUp = L_MU_BULLET;
  line.m_letters[4].firstChoiceIdx = L_LEADER_DOTTED;
  line.m_letters[5].charCode = u' ';
  line.m_letters[5].firstChoiceIdx = L_LEADER_HYPHENATED;
  line.m_letters.back().firstChoiceIdx = L_LEADER_SINGLE_LINE;
  line.m_letters.back().r = 3000;

  BuildTabStops(line);

  EXPECT_EQ(line.m_letters.Text(), u"*\tab \td ef\t ");
  EXPECT_THAT(line.m_tabs, ElementsAre(_LS_TAB{1680, L_ALIGN_LEFT}, _LS_TAB{2160, L_ALIGN_LEFT, L_LEADER_DOTTED},
                                       _LS_TAB{3000, L_ALIGN_LEFT, L_LEADER_SINGLE_LINE}));
  EXPECT_EQ(line.HasBullet, 1680);
}

TEST(TextLines, MergedTabsKeepTheLastTabLetterBeforeSpaces) {
  const TypedText text({"ab x cd"});
  NupaLTextLine& line = text.Line(0);
  line.m_letters[2].firstChoiceIdx = L_LEADER_DOTTED;
  line.m_letters[3].charCode = u' ';
  line.m_letters[3].firstChoiceIdx = L_LEADER_HYPHENATED;

  BuildTabStops(line);

  EXPECT_EQ(line.m_letters.Text(), u"ab \t cd ");
  EXPECT_THAT(line.m_tabs, ElementsAre(_LS_TAB{1920, L_ALIGN_LEFT, L_LEADER_DOTTED}));
}

TEST(TextLines, RunsAndWordsFollowEditedLetters) {
  const TypedText text({"1. word"});
  NupaLTextLine& line = text.Line(0);
  line.m_list.front()->m_Range = {0, 3};
  const NupaNodePtr run = *AppendChildNode(line, TypedText::Run({3, 8}));
  const Ref<NupaPWordInfo> word = CreateChildNode<NupaPWordInfo>(line);
  word->m_Range = {3, 7};

  RemoveLetterRange(line, 0, 3);
  InsertLetter(line, BareLetter(u'!'), 4);

  EXPECT_EQ(line.m_letters.Text(), u"word! ");
  EXPECT_THAT(line.m_list, ElementsAre(run, word));
  EXPECT_EQ(run->m_Range, (_LS_COUNTRANGE{0, 6}));
  EXPECT_EQ(word->m_Range, (_LS_COUNTRANGE{0, 4}));
}

TEST(TextLines, EachLetterFindsTheFirstRunThatHoldsIt) {
  const TypedText text({"overlapping runs"});
  NupaLTextLine& line = text.Line(0);
  line.m_list.front()->m_Range = {2, 6};
  CreateChildNode<NupaPWordInfo>(line)->m_Range = {0, 16};  // no run: never found
  AppendChildNode(line, TypedText::Run({4, 9}));
  AppendChildNode(line, TypedText::Run({-3, 3}));
  AppendChildNode(line, TypedText::Run({12, 40}));
  const NupaNodePtr fallback = TypedText::Run({0, 0});

  for (const NupaNodePtr& otherwise : {fallback, NupaNodePtr{}}) {
    const std::vector<const NupaTextRun*> runs = RunsByLetter(line, otherwise);
    ASSERT_EQ(std::ssize(runs), line.m_letters.Count());
    for (int32_t position = 0; position < line.m_letters.Count(); ++position) {
      EXPECT_EQ(runs[position], FindRunAt(line, position, otherwise).get()) << position;
    }
  }
}

TEST(TextLines, TheTextOfALineIsMeasuredWithinItsRange) {
  const TypedText text({"  Word"}, 10);
  NupaLTextLine& line = text.Line(0);
  line.m_letters.back().charCode = u'\n';
  line.m_Range = {0, 5};
  RecalcLineData(line);
  EXPECT_EQ(line.m_letters.Text(), u"Word ");
  EXPECT_EQ(std::tie(line.FirstWord, line.m_MinSpace, line.MaxSpace), std::tuple(480, 0, kMinCoordinate));
  EXPECT_EQ(std::tie(line.m_leftSpace, line.m_rightSpace), std::tuple(243, 477));
}

TEST(EdgeRoom, IsRoundedAndTakenFromTheRectangleBesideTheLine) {
  NupaShape shape(tagRECT{100, 0, 900, 100});
  for (const auto& [raw, rounded] : {std::pair{4, 0}, {5, 9}, {13, 9}, {14, 18}, {50, 54}, {-30, 0}}) {
    EXPECT_EQ(CalcEdgeRoom(100 + raw, true, 500, 36, shape), rounded) << raw;
  }
  shape.AddRect({300, 100, 700, 200});
  EXPECT_EQ(CalcEdgeRoom(650, false, 150, 4, shape), 50);
  EXPECT_EQ(CalcEdgeRoom(650, false, 100, 4, shape), 0);
}

TEST(PrepareLines, RoomsSnapToTheTwoCommonest) {
  const TypedText text({"a", "b", "c", "d", "e"}, 10);
  const int32_t rooms[] = {0, 10, 20, 300, 310};
  for (size_t index = 0; index < 5; ++index) text.Line(index).m_shape.boundingRect.left += rooms[index];
  tagRECT dropCapital;
  ReFreshLines(*text.area, text.detector, dropCapital);
  for (size_t index = 0; index < 5; ++index) EXPECT_EQ(text.Line(index).m_leftSpace, index < 3 ? 0 : 288);
  EXPECT_EQ(std::tie(text.area->m_mainLeftSpace, text.area->m_secondLeftSpace), std::tuple(0, 288));
}

TEST(PrepareLines, BothSidesSnapInTheSamePassesAndASideWithoutRestSnapsToItsPeaksAgain) {
  const std::vector<std::string> rows(8, "a");
  const TypedText text(rows, 10);
  const int32_t lefts[] = {0, 0, 0, 300, 310, 600, 610, 900};
  const int32_t rights[] = {17, 19, 50, 167, 2, 384, 214, 20};
  for (size_t index = 0; index < 8; ++index) {
    tagRECT& box = text.Line(index).m_shape.boundingRect;
    box.left = text.area->Box().left + lefts[index];
    box.right = text.area->Box().right - rights[index];
  }
  tagRECT dropCapital;
  ReFreshLines(*text.area, text.detector, dropCapital);

  // The first pass takes the right edge for flush and gives its lines 0; the left side still counts in the second
  // pass, so the right side, with one room left over, snaps to its first peaks once more.
  const int32_t snapped[] = {36, 36, 36, 180, 36, 396, 180, 36};
  for (size_t index = 0; index < 8; ++index) EXPECT_EQ(text.Line(index).m_rightSpace, snapped[index]) << index;
  for (size_t index = 0; index < 8; ++index)
    EXPECT_EQ(text.Line(index).m_leftSpace, lefts[index] < 300   ? 0
                                            : lefts[index] < 600 ? 288
                                            : lefts[index] < 900 ? 576
                                                                 : 900)
        << index;
}

TEST(PrepareLines, LinesBesideADropCapitalMeasureFromItAndStayWithIt) {
  const TypedText text({"Once upon", "   a time", "there was", "a king"});
  NupaLTextLine& first = text.Line(0);
  const Ref<NupaPFont> font = MakeNode<NupaPFont>();
  first.m_letters[0].pFontLocalId = font->localID = 7;
  first.m_letters[0].b += 240;
  CountDroppedLetters(first, first.m_letters, {font});
  tagRECT dropCapital;
  ReFreshLines(*text.area, text.detector, dropCapital);
  ProtectDropCapLines(*text.area);

  EXPECT_EQ(first.m_NumDropped, 1);
  EXPECT_EQ(text.Line(1).m_leftSpace, 0);
  EXPECT_EQ(dropCapital, tagRECT{});
  for (size_t index = 0; index < 4; ++index) EXPECT_EQ(text.Line(index).KWP, index == 1 || index == 2) << index;
}

TEST(PrepareLines, SlopeShiftsAllLinesOrNone) {
  const TypedText roomy({" aa", " bb", " cc"}, 4);
  CompensateSlope(*roomy.area, 25);
  EXPECT_EQ(std::tie(roomy.Line(0).Box().left, roomy.Line(0).Box().right), std::tuple(1560 - 12, 1800));
  EXPECT_EQ(roomy.Line(1).m_shape.rects.at(0).right, 1800 + 6);

  const TypedText tight({"aa", " bb", " cc"}, 4);
  CompensateSlope(*tight.area, 25);
  EXPECT_EQ(tight.Line(2).Box().right, 1800);
}

TEST(PageBuilding, MissingLinesAreFilledIn) {
  const TypedText text({"a", "b", "c", "d", "", "", "e"});
  InsertMissingLines(text.Areas());
  const TextLines lines = LinesOf(*text.area);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4]->m_BaseLine, lines[6]->m_BaseLine - 2 * text.area->m_LSP);
  EXPECT_TRUE(lines[4]->m_letters.empty() && lines[5]->MustCut && lines[6]->MustCut);
}

}  // namespace
