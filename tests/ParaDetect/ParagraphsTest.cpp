#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLPicture.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/lines/PageBuilding.h"
#include "ParaDetect/paragraphs/AreaAlignment.h"
#include "ParaDetect/paragraphs/CalcPara.h"
#include "ParaDetect/paragraphs/CheckTheParas.h"
#include "ParaDetect/paragraphs/CreateResult.h"
#include "ParaDetect/paragraphs/CutAreas.h"
#include "ParaDetect/paragraphs/FindPara.h"
#include "ParaDetect/paragraphs/IrregularParas.h"
#include "ParaDetect/paragraphs/LineStatistics.h"
#include "ParaDetect/paragraphs/LinkParagraphs.h"
#include "ParaDetect/paragraphs/ParaLines.h"
#include "ParaDetect/paragraphs/Pieces.h"
#include "ParaDetect/paragraphs/RoundToStep.h"
#include "ParaDetect/paragraphs/SetAlignment.h"
#include "ParaDetect/paragraphs/SetParaLineSpacing.h"
#include "ParaDetect/paragraphs/VerticalSpacing.h"
#include "zontak/KernelSettings.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

const std::string kFull = "this line of text runs from edge to edge";
const std::string kIndented = "   Here the first line is indented a bit";

void SetDistances(const TypedText& text, const std::vector<int32_t>& distances) {
  for (size_t index = 0; index < distances.size(); ++index) {
    text.Line(index + 1).m_BaseLine = text.Line(index).m_BaseLine + distances[index];
  }
}

std::vector<std::string> FullRows(size_t count) { return std::vector<std::string>(count, kFull); }

// A row that begins a paragraph is marked with its alignment: Left, Centred, Right, Justified, or ? for any.
const std::vector<std::string> kMarkedTexts[] = {
    {"J|this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |",                                          //
     "J|this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge"},
    {"J|   Here the first line is indented a bit",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     "J|   Here the first line is indented a bit",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge"},
    {"C|             A Centred Line",               //
     " |",                                          //
     "J|this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |and ends here.",                            //
     "J|Then more of it comes, from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge"},
    {"L|A ragged text has lines that end just",     //
     " |anywhere, whenever the following word is",  //
     " |somewhat longer than the room that",        //
     " |happened to remain at the right edge, or",  //
     " |something like that."},
    {"C|this line of text runs from edge to edge",  //
     " |    while the others keep to its own",      //
     " |  centre and stand in by any amount on",    //
     " |       either side of that middle"},
    {"?|Apples and pears      12 of them",  //
     "?|Plums and grapes      14 of them",  //
     "?|Nuts and berries      16 of them"},
    {"J|this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |this line of text runs from edge to edge",  //
     " |",                                          //
     "R|                            Yours, Annie"},
};

TEST(Paragraphs, BeginAndAreAlignedWhereAReaderSeesIt) {
  for (const std::vector<std::string>& marked : kMarkedTexts) {
    std::vector<std::string> rows;
    std::string expected;
    for (const std::string& row : marked) {
      rows.push_back(row.substr(2));
      if (!rows.back().empty()) expected += row[0];
    }
    const TypedText text(rows);
    text.Detect();

    std::string found;
    for (const Ref<NupaLPara>& para : ParasOf(*text.area)) {
      found += expected[found.size()] == '?' ? '?' : "-LCRJ"[para->m_Format.alignment];
      found.append(LinesOf(*para).size() - 1, ' ');
    }
    EXPECT_EQ(found, expected) << testing::PrintToString(rows);
  }
}

TEST(Paragraphs, TakeTheirIndentsFromTheirLines) {
  const std::string inner = "      while the others stand in from it.";
  const TypedText text({kIndented, kFull, kFull, "", kFull, inner, inner});
  text.Detect();
  ASSERT_THAT(text.ParaSizes(), ElementsAre(3, 3));
  EXPECT_EQ(std::tie(text.Para(0).m_Format.firstLineIndent, text.Para(0).m_Format.leftIndent), std::tuple(360, 0));
  EXPECT_EQ(std::tie(text.Para(1).m_Format.firstLineIndent, text.Para(1).m_Format.leftIndent), std::tuple(-720, 720));
}

TEST(Paragraphs, ZonesCanDecideTheirBreaks) {
  const TypedText whole({kFull, "Short.", kIndented, "the end."});
  whole.area->m_pZone->m_wholePara = 1;
  PrepareLinesOfArea(*whole.area);
  FindPara(whole.Areas());
  EXPECT_THAT(whole.ParaSizes(), ElementsAre(4));

  const TypedText codes(FullRows(3));
  codes.area->m_pZone->m_fillingMethod = 4;
  FindPara(codes.Areas());
  EXPECT_THAT(codes.ParaSizes(), ElementsAre(1, 1, 1));
}

TEST(LineSpacing, IsTheUsualDistance) {
  const std::pair<std::vector<int32_t>, int32_t> cases[] = {{{}, 0},
                                                            {{251}, 251},
                                                            {{240, 240, 480, 240, 480}, 234},
                                                            {{480, 480, 480, 240, 480}, 240},
                                                            {{400, 400, 400, 300}, 300},
                                                            {{400, 400, 400, 20}, 0}};
  for (const auto& [distances, spacing] : cases) {
    const TypedText text(FullRows(distances.size() + 1));
    SetDistances(text, distances);
    EXPECT_EQ(CalcLineDistances(*text.area), spacing) << testing::PrintToString(distances);
  }
}

TEST(Cutting, GroupsLinesByTheirSpacing) {
  struct Case {
    std::vector<int32_t> distances;
    bool wordProcessor;
    std::vector<size_t> pieces;
  };
  const Case cases[] = {{{240, 240, 240}, false, {4}},
                        {{240, 240, 400}, false, {3, 1}},
                        {{400, 240, 240}, false, {1, 3}},
                        {{400, 600, 240, 240}, false, {2, 3}},
                        {{400, 600, 240, 240}, true, {1, 1, 3}}};
  for (const Case& each : cases) {
    const ScopedSettingsCollection collection;
    sts_ProcessingMode = each.wordProcessor;
    const TypedText text(FullRows(each.distances.size() + 1));
    SetDistances(text, each.distances);
    CutAreasLinesSize(text.Areas());
    CutAreasLSP(text.Areas());
    EXPECT_THAT(text.PieceSizes(), ElementsAreArray(each.pieces)) << testing::PrintToString(each.distances);
  }
}

TEST(Cutting, PartsLinesOfDifferentSizes) {
  const TypedText text(FullRows(3));
  text.Line(1).m_CellHeight = text.Line(1).m_MaxCellHeight = 228;
  text.Line(2).m_CellHeight = text.Line(2).m_MaxCellHeight = 266;
  CutAreasLinesSize(text.Areas());
  EXPECT_THAT(text.PieceSizes(), ElementsAre(2, 1));
}

TEST(Cutting, SetsAnIndentedBlockOfFourLinesApart) {
  for (const size_t blockLines : {3, 4}) {
    std::vector<std::string> rows = FullRows(6);
    rows.insert(rows.begin() + 3, blockLines, "      a quotation stands in at the left.");
    const TypedText text(rows);
    CutAreasLinesSize(text.Areas());
    CutAreasDiffLineWidth(text.Areas());
    EXPECT_EQ(text.PieceSizes(), blockLines == 4 ? std::vector<size_t>({3, 4, 3}) : std::vector<size_t>({9}));
  }
}

TEST(Cutting, ANestedPieceGivesUpItsLinesAndNothingElse) {
  const TypedText text(FullRows(5));
  const Ref<NupaLPicture> picture = MakeNode<NupaLPicture>();
  InsertChildNodeBeforeSibling(*text.area, text.lines[2], picture);
  const NupaNodePtr nested = MakePiece({text.lines[0], text.lines[1]}, L_ALIGN_NOSET);
  text.area->m_secondList = {MakePiece({nested, picture, text.lines[2], text.lines[3]}, L_ALIGN_NOSET)};

  SetAlignmentParas(text.Areas());

  EXPECT_THAT(text.ParaSizes(), ElementsAre(4));
  EXPECT_THAT(text.area->m_list, ElementsAre(&text.Para(0), picture, text.lines[4]));
}

TEST(Alignment, AFirstLineApartAlignsAParagraphButMakesNoneOfAPiece) {
  const std::vector<std::string> rows = {"Dear Sir,", kFull};
  const TypedText made(rows);
  WrapLinesInPara(*made.area, made.lines);
  SetAlignmentParas(made.Areas());
  EXPECT_EQ(made.Para(0).m_Format.alignment, kFirstLineApart);
  EXPECT_TRUE(made.Para(0).m_Format.Has(L_PF_ALIGNMENT));

  const TypedText cut(rows);
  cut.area->m_secondList = {MakePiece(NodeList(cut.lines.begin(), cut.lines.end()), L_ALIGN_NOSET)};
  SetAlignmentParas(cut.Areas());
  EXPECT_THAT(cut.ParaSizes(), testing::IsEmpty());
  EXPECT_THAT(cut.PieceSizes(), ElementsAre(2));
}

TEST(Alignment, APieceOfLineNumbersIsLeftForParagraphsOfOneLineEach) {
  for (const uint32_t areaType : {0u, static_cast<uint32_t>(LAT_LineNumbers)}) {
    const TypedText text(FullRows(4));
    text.area->m_areaType = areaType;
    text.area->m_secondList = {MakePiece(NodeList(text.lines.begin(), text.lines.end()), L_ALIGN_NOSET)};
    SetAlignmentParas(text.Areas());
    EXPECT_EQ(text.ParaSizes(), areaType == 0 ? std::vector<size_t>{4} : std::vector<size_t>{}) << areaType;

    GetBackTheLines(text.Areas());
    FindPara(text.Areas());
    EXPECT_EQ(text.ParaSizes(), areaType == 0 ? std::vector<size_t>{4} : std::vector<size_t>(4, 1)) << areaType;
  }
}

TEST(Alignment, ALongParagraphFollowsTheFirstAlignedOneAlsoWithoutLines) {
  // Centred but for the last line, which stands half a letter to the right; the lines are too short for running text.
  const std::vector<std::string> rows = {
      std::string(20, ' ') + "a few words of verse", std::string(22, ' ') + "set in the midst",
      std::string(22, ' ') + "of a rather wide", std::string(21, ' ') + "border of the page."};
  for (const bool emptyFirst : {false, true}) {
    const TypedText text(rows, 60);
    const NupaLPara& para = *WrapLinesInPara(*text.area, text.lines);
    // A paragraph without lines gets the plain format, which is left-aligned.
    if (emptyFirst) PrependChildNode(*text.area, MakeNode<NupaLPara>());
    CalcPara(text.Areas(), nullptr);
    EXPECT_EQ(para.m_Format.alignment, emptyFirst ? L_ALIGN_LEFT : L_ALIGN_CENTERED) << emptyFirst;
  }
}

// A paragraph without lines, which gets the plain left alignment, is the first aligned one: it is the reference of a
// short paragraph after it, whose tests that compare lines with the reference's then do not hold.
TEST(Alignment, AParagraphWithoutLinesIsTheReferenceOfAShortOneAfterIt) {
  const struct {
    std::vector<std::string> rows;
    size_t paraLines;  // the first so many rows; any other row is a paragraph of its own, justified before
    _LE_ALIGNMENT expected;
  } cases[] = {
      {{std::string(20, ' ') + "A Centred Line"}, 1, L_ALIGN_CENTERED},
      {{std::string(20, ' ') + "A Centred Line", std::string(21, ' ') + "And Another"}, 2, L_ALIGN_CENTERED},
      // Not the justified paragraph that comes later, whose lines it would follow.
      {{kFull, kFull}, 1, L_ALIGN_LEFT},
  };
  for (const auto& [rows, paraLines, expected] : cases) {
    const TypedText text(rows, 54);
    const TextLines lines(text.lines.begin(), text.lines.begin() + static_cast<ptrdiff_t>(paraLines));
    const NupaLPara& para = *WrapLinesInPara(*text.area, lines);
    if (paraLines < text.lines.size()) {
      const TextLines later(text.lines.begin() + static_cast<ptrdiff_t>(paraLines), text.lines.end());
      WrapLinesInPara(*text.area, later)->m_Format.alignment = L_ALIGN_JUSTIFIED;
    }
    PrependChildNode(*text.area, MakeNode<NupaLPara>());
    CalcPara(text.Areas(), nullptr);
    EXPECT_EQ(para.m_Format.alignment, expected) << rows.front();
  }
}

// Marks the lines as those of one stored paragraph whose letters begin at `start`, and stores it with the alignment.
// One that held `more` letters behind theirs holds others than the lines.
void StoreParagraph(StoredPage& page, const TextLines& lines, int32_t start, _LE_ALIGNMENT alignment,
                    int32_t more = 0) {
  int32_t position = start;
  for (const Ref<NupaLTextLine>& line : lines) {
    const int32_t count = line->m_letters.Count();
    line->stored = {.paragraph = start,
                    .paragraphOfEnd = start,
                    .lastLetter = position + count - 1,
                    .startsParagraph = position == start};
    position += count;
  }
  page.AddParagraph(start, {.end = position + more, .lastLetter = position - 1 + more, .alignment = alignment});
}

// A paragraph of a page formatted again that holds the very letters of a stored one takes the alignment it was stored
// with, and its lines are broken by hand as those of a paragraph so aligned are: a centred one's, and the short lines
// of a left one. Any other paragraph is aligned from its lines.
TEST(Alignment, AParagraphOfTheLettersOfAStoredOneTakesItsAlignment) {
  const std::vector<std::string> verse = {std::string(20, ' ') + "a few words of verse",
                                          std::string(22, ' ') + "set in the midst"};
  const struct {
    int32_t more;  // letters that the stored paragraph held behind those of the lines
    bool twice;    // a second paragraph of the same letters was stored with another alignment
    _LE_ALIGNMENT storedAlignment;
    _LE_ALIGNMENT expected;
    bool brokenByHand;
  } cases[] = {
      {0, false, L_ALIGN_LEFT, L_ALIGN_LEFT, true},
      {0, false, L_ALIGN_JUSTIFIED, L_ALIGN_JUSTIFIED, false},
      {0, false, L_ALIGN_CENTERED, L_ALIGN_CENTERED, true},
      // Where the letters differ, or the alignments of the same letters do, the lines decide.
      {5, false, L_ALIGN_LEFT, L_ALIGN_CENTERED, true},
      {0, true, L_ALIGN_LEFT, L_ALIGN_CENTERED, true},
  };
  for (const auto& [more, twice, storedAlignment, expected, brokenByHand] : cases) {
    const TypedText text(verse, 60);
    NupaLPara& para = *WrapLinesInPara(*text.area, text.lines);
    StoredPage stored;
    StoreParagraph(stored, text.lines, 0, storedAlignment, more);
    if (twice) StoreParagraph(stored, text.lines, 0, L_ALIGN_RIGHT);
    for (const Ref<NupaLTextLine>& line : text.lines) line->SoftNewLine = false;
    CalcPara(text.Areas(), nullptr, {.stored = &stored});
    EXPECT_EQ(para.m_Format.alignment, expected) << storedAlignment << " " << more << " " << twice;
    EXPECT_TRUE(para.m_Format.Has(L_PF_ALIGNMENT));
    for (const Ref<NupaLTextLine>& line : text.lines) EXPECT_EQ(line->SoftNewLine, brokenByHand) << storedAlignment;
  }
}

// The steps before take the stored alignment too where they decide one: a piece that becomes a paragraph, and the
// paragraphs of an area that all its lines align. A centred paragraph's lines are broken by hand, and only its.
TEST(Alignment, TheStepsBeforeGiveAParagraphOfTheLettersOfAStoredOneItsAlignment) {
  for (const _LE_ALIGNMENT stored : {L_ALIGN_NOSET, L_ALIGN_LEFT, L_ALIGN_CENTERED}) {
    const TypedText text(FullRows(4));
    StoredPage page;
    StoreParagraph(page, text.lines, 0, stored);
    text.area->m_secondList = {MakePiece(NodeList(text.lines.begin(), text.lines.end()), L_ALIGN_NOSET)};
    SetAlignmentParas(text.Areas(), &page);
    ASSERT_THAT(text.ParaSizes(), ElementsAre(4));
    const _LE_ALIGNMENT expected = stored == L_ALIGN_NOSET ? L_ALIGN_JUSTIFIED : stored;
    EXPECT_EQ(text.Para(0).m_Format.alignment, expected) << stored;
    for (const Ref<NupaLTextLine>& line : text.lines) EXPECT_EQ(line->SoftNewLine, expected == L_ALIGN_CENTERED);
  }

  // Three paragraphs whose lines share both edges are justified, but for the one stored otherwise.
  for (const _LE_ALIGNMENT stored : {L_ALIGN_NOSET, L_ALIGN_LEFT, L_ALIGN_CENTERED}) {
    const TypedText text(FullRows(6));
    StoredPage page;
    for (size_t first = 0; first < 6; first += 2) {
      const TextLines lines(text.lines.begin() + static_cast<ptrdiff_t>(first),
                            text.lines.begin() + static_cast<ptrdiff_t>(first) + 2);
      WrapLinesInPara(*text.area, lines);
      if (first == 2) StoreParagraph(page, lines, 100, stored);
    }
    SetAlignmentForArea(text.Areas(), &page);
    const _LE_ALIGNMENT expected = stored == L_ALIGN_NOSET ? L_ALIGN_JUSTIFIED : stored;
    EXPECT_THAT(std::vector({text.Para(0).m_Format.alignment, text.Para(1).m_Format.alignment,
                             text.Para(2).m_Format.alignment}),
                ElementsAre(L_ALIGN_JUSTIFIED, expected, L_ALIGN_JUSTIFIED))
        << stored;
    EXPECT_EQ(text.Para(1).m_OrigFormat.alignment, expected);
    EXPECT_TRUE(text.Para(1).m_Format.Has(L_PF_ALIGNMENT));
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(text.Line(i).SoftNewLine, stored == L_ALIGN_CENTERED && i / 2 == 1) << i;
  }
}

// Lines of a stored page formatted again, each marked with the stored paragraph that holds it (by the number of its
// first line) and whether it begins it; lines without a mark are those of a first run.
void MarkStoredParagraphs(const TypedText& text, const std::vector<int32_t>& paragraphs) {
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    text.Line(i).stored.paragraph = text.Line(i).stored.paragraphOfEnd = paragraphs[i];
    text.Line(i).stored.startsParagraph = paragraphs[i] == static_cast<int32_t>(i);
  }
}

// The paragraphs that a stored page formatted again showed stay as they were, whatever the cut and break rules make of
// its lines: a line that begins one begins a paragraph, and a line that goes on in one stays in the paragraph of the
// line before it, which is aligned anew.
TEST(FindPara, AStoredPageFormattedAgainKeepsTheParagraphsItShowed) {
  const struct {
    const char* name;
    std::vector<int32_t> stored;  // for each of the four lines; empty for a first run
    bool cutAtThird;              // a cut rule marked the third line
    std::vector<size_t> expected;
  } cases[] = {
      {"one paragraph", {}, false, {4}},
      {"a cut", {}, true, {2, 2}},
      {"one stored paragraph begins in the middle", {0, 0, 0, 3}, false, {3, 1}},
      {"the cut goes on in a stored paragraph", {0, 0, 0, 0}, true, {4}},
      {"the cut moves", {0, 1, 1, 1}, true, {1, 3}},
  };
  for (const auto& [name, stored, cutAtThird, expected] : cases) {
    const TypedText text(FullRows(4));
    MarkStoredParagraphs(text, stored);
    text.Line(2).MustCut = cutAtThird;
    FindPara(text.Areas());
    EXPECT_EQ(text.ParaSizes(), expected) << name;
  }

  // The piece that a step before made a paragraph of, and aligned, takes in the lines that go on in its stored
  // paragraph, and loses its alignment; a list item keeps its own.
  for (const bool listItem : {false, true}) {
    const TypedText text(FullRows(4));
    MarkStoredParagraphs(text, {0, 0, 0, 0});
    NupaLPara& head = *WrapLinesInPara(*text.area, {text.lines[0], text.lines[1]});
    head.m_Format.alignment = L_ALIGN_CENTERED;
    head.m_Format.set |= L_PF_ALIGNMENT | (listItem ? L_PF_BULLETS : 0);
    text.Line(2).MustCut = true;
    FindPara(text.Areas());
    EXPECT_THAT(text.ParaSizes(), ElementsAre(4)) << listItem;
    EXPECT_EQ(head.m_Format.alignment, listItem ? L_ALIGN_CENTERED : L_ALIGN_NOSET);
    EXPECT_EQ(head.m_Format.Has(L_PF_ALIGNMENT), listItem);
  }

  // Line merging made the second line of the end of one stored paragraph and the beginning of the next. The third line
  // goes on in the paragraph that the second ends in, as the line ends within a paragraph that the page showed are
  // kept.
  const TypedText text(FullRows(4));
  MarkStoredParagraphs(text, {0, 0, 2, 2});
  text.Line(1).stored.paragraphOfEnd = 2;
  text.Line(2).stored.startsParagraph = false;
  text.Line(2).MustCut = true;
  FindPara(text.Areas());
  EXPECT_THAT(text.ParaSizes(), ElementsAre(4));
}

// A stored page laid out anew under other page settings keeps none of its paragraphs, but a word that it showed
// joined across a line end stays in one paragraph: a cut between its two halves would part it.
TEST(FindPara, AWordThatAStoredPageJoinedAcrossALineEndIsNotPartedWhenThePageIsLaidOutAnew) {
  for (const bool joined : {true, false}) {
    const TypedText text(FullRows(4));
    _LS_LETTER& hyphen = text.Line(1).m_letters.back();
    hyphen.charCode = u'-';
    hyphen.makeUp |= L_MU_SOFTHYPHEN;
    text.Line(2).stored.continuesWord = joined;
    text.Line(2).MustCut = true;
    FindPara(text.Areas());
    const std::vector<size_t> expected = joined ? std::vector<size_t>{4} : std::vector<size_t>{2, 2};
    EXPECT_EQ(text.ParaSizes(), expected) << joined;
  }
}

// A piece that holds lines of two stored paragraphs is left for the paragraphs to be found line by line. A line that
// no stored paragraph holds, such as the text left under a picture, is none of them.
TEST(Alignment, APieceOfTwoStoredParagraphsBecomesNoParagraph) {
  const struct {
    std::vector<int32_t> stored;
    std::vector<size_t> aligned, found;
  } cases[] = {
      {{0, 0, 0, 0}, {4}, {4}},
      {{0, 0, 2, 2}, {}, {2, 2}},
      {{-1, 1, 1, 1}, {4}, {4}},  // the line under a picture goes with the paragraph behind it
  };
  for (const auto& [stored, aligned, found] : cases) {
    const TypedText text(FullRows(4));
    MarkStoredParagraphs(text, stored);
    text.area->m_secondList = {MakePiece(NodeList(text.lines.begin(), text.lines.end()), L_ALIGN_NOSET)};
    SetAlignmentParas(text.Areas());
    EXPECT_EQ(text.ParaSizes(), aligned) << stored[0] << stored[2];
    GetBackTheLines(text.Areas());
    FindPara(text.Areas());
    EXPECT_EQ(text.ParaSizes(), found) << stored[0] << stored[2];
  }
}

TEST(IrregularParas, TextBesideADropCapitalRunsOnWithAllItsLetters) {
  const TypedText text(FullRows(4));
  text.Line(2).MustCut = true;
  FindPara(text.Areas());
  CalcParaValues(*text.area);
  text.Para(0).m_Format.lineSpacing.exact = 240;
  text.Line(1).m_letters.pop_back();

  IrrergularParas(text.Areas());
  ASSERT_THAT(text.ParaSizes(), ElementsAre(2, 2)) << "nothing explains the break yet";

  text.Para(0).m_Format.set |= L_PF_DROPCAP;
  IrrergularParas(text.Areas());
  ASSERT_THAT(text.ParaSizes(), ElementsAre(4));
  EXPECT_EQ(text.Line(1).m_letters.back().charCode, u'e');
  // The join leaves the first and last lines it knew.
  EXPECT_EQ(text.Para(0).m_firstLine, text.lines[0]);
  EXPECT_EQ(text.Para(0).m_lastLine, text.lines[1]);
  EXPECT_EQ(text.Para(0).lineNumber, 4);
  // The count of its line children stays as last counted: the join adds up the line numbers alone.
  EXPECT_EQ(text.Para(0).m_numLines, 2);
  EXPECT_EQ(text.Para(0).Box().bottom, text.Line(3).Box().bottom);
}

// A paragraph joined with the one after it runs on to the end of that one's lines, where its mark goes: the seam that
// keeps its last word apart from the next column's first is made there, and the joined lines keep one space.
TEST(IrregularParas, AJoinedParagraphLinkedToTheNextColumnEndsWithItsSeam) {
  const TypedText text(FullRows(4));
  text.Line(2).MustCut = true;
  FindPara(text.Areas());
  CalcParaValues(*text.area);
  text.Para(0).m_Format.lineSpacing.exact = 240;
  text.Para(0).m_Format.set |= L_PF_DROPCAP;
  IrrergularParas(text.Areas());
  ASSERT_THAT(text.ParaSizes(), ElementsAre(4));

  const TypedText next({"on and on"});
  WrapLinesInPara(*next.area, next.lines);
  CalcParaValues(*next.area);
  LinkContinuedPara(text.Para(0), next.Para(0));
  ASSERT_TRUE(next.Para(0).LinkedPara);
  CreateResult(*text.area, text.Areas(), {}, {});

  const std::u16string joined = text.area->m_letterArray.Text();
  EXPECT_EQ(joined.find(u"  "), std::u16string::npos);
  EXPECT_TRUE(joined.ends_with(u"edge \n"));
}

TEST(CheckTheParas, FillsOnlyWhatIsMissingOrUseless) {
  const TypedText text({"a"});
  FindPara(text.Areas());
  NupaParaFormat& format = text.Para(0).m_Format;
  format.set = L_PF_LEFTINDENT | L_PF_LINESPACING;
  format.leftIndent = format.rightIndent = 400;
  format.lineSpacing = {L_LST_EXACTLY, -5};
  CheckTheParas(*text.area);
  EXPECT_EQ(std::tie(format.set, format.leftIndent, format.rightIndent), std::tuple(kBasicParaFields, 400, 0));
  EXPECT_EQ(format.lineSpacing, (_LS_LINESPACING{L_LST_SINGLE, 100}));
}

TEST(RoundToStep, LeansToTheFullerOrTheAnchoredGridLine) {
  EXPECT_EQ(RoundToStep({{2, 1}}, 144, 72), std::nullopt);
  EXPECT_EQ(RoundToStep({{2, 1}}, 150, 72), 144);
  EXPECT_EQ(RoundToStep({{2, 1}, {3, 4}}, 144, 72), 216);
  EXPECT_EQ(RoundToStep({{2, 1}, {3, 4}}, 150, 72, 144), 144);
  EXPECT_EQ(RoundToStep({{2, 4}, {3, 1}}, 144, 72, 200), 216);
  EXPECT_EQ(RoundToStep({{1, 2}, {3, 2}}, 144, 72), 72);
  EXPECT_EQ(RoundToStep({}, 100, 72), 72);
}

TEST(VerticalSpacing, LargeSpacesGiveWayFirst) {
  const TypedText text({"a", "b", "c"});
  for (const Ref<NupaLTextLine>& line : text.lines) WrapLinesInPara(*text.area, {line});
  CalcParaValues(*text.area);
  const int32_t spaces[] = {240, 150, 30};
  for (size_t index = 0; index < 3; ++index) text.Para(index).m_Format.spaceAfter = spaces[index];
  EXPECT_EQ(CalcVerticalExcess(*text.area), 420 + 3 * 200 - 3 * 240);

  EXPECT_EQ(ReduceSpaceAfter(*text.area, 200), 300 - 180);
  EXPECT_EQ(std::tie(text.Para(0).m_Format.spaceAfter, text.Para(1).m_Format.spaceAfter), std::tuple(96, 114));
}

TEST(VerticalSpacing, TheRuleFollowsTheDistanceOfTheBaselines) {
  const std::pair<int32_t, _LE_LINESPACINGTYPE> cases[] = {{180, L_LST_EXACTLY}, {192, L_LST_SINGLE},
                                                           {240, L_LST_ATLEAST}, {300, L_LST_ONEANDHALF},
                                                           {408, L_LST_DOUBLE},  {480, L_LST_ATLEAST}};
  for (const auto& [distance, type] : cases) {
    const TypedText text(FullRows(2));
    SetDistances(text, {distance});
    WrapLinesInPara(*text.area, text.lines);
    SetParaLineSpacing(*text.area);
    EXPECT_EQ(text.Para(0).m_Format.lineSpacing, (_LS_LINESPACING{type, distance}));
  }
}

TEST(AreaAlignment, FollowsTheSteadyEdges) {
  const TypedText right({"      aa", "   aaaaa", "aaaaaaaa", "     aaa"});
  EXPECT_TRUE(DetectRightOrCentred(*right.area));
  EXPECT_EQ(right.area->m_alignment, L_ALIGN_RIGHT);

  const TypedText block({kIndented, kFull, kFull, "end"});
  EXPECT_FALSE(DetectRightOrCentred(*block.area));
  DetectJustified(*block.area, nullptr, false);
  EXPECT_EQ(block.area->m_alignment, L_ALIGN_JUSTIFIED);
}

TEST(VerticalSpacing, EachSideGivesATenthOfTheAreaAndTheLinesTheRest) {
  const TypedText text(FullRows(3));
  NupaParaFormat& format = WrapLinesInPara(*text.area, text.lines)->m_Format;
  CalcParaValues(*text.area);
  SetPlainFormat(format);
  format.lineSpacing = {L_LST_EXACTLY, 240};
  format.spaceBefore = format.spaceAfter = 144;
  EXPECT_EQ(CalcParasHeight(*text.area), 720 + 288);

  EXPECT_EQ(CorrectVerticalSpacing(*text.area), 144);
  EXPECT_EQ(std::tie(format.spaceBefore, format.spaceAfter), std::tuple(72, 72));
  EXPECT_EQ(ReduceMainLineSpacing(*text.area, 144), 0);
  EXPECT_EQ(format.lineSpacing.exact, 192);
}

TEST(PageBuilding, OnlyAParagraphThatReachesTheSharedEdgeIsJustified) {
  const TypedText text({kFull, kFull, "a short line"});
  for (const Ref<NupaLTextLine>& line : text.lines) SetPlainFormat(WrapLinesInPara(*text.area, {line})->m_Format);
  CalcParaValues(*text.area);
  SetParaAlignment(text.Para(0), L_ALIGN_JUSTIFIED);

  JustifyParasByRightEdge(*text.area);

  EXPECT_EQ(text.Para(1).m_Format.alignment, L_ALIGN_JUSTIFIED);
  EXPECT_EQ(text.Para(2).m_Format.alignment, L_ALIGN_LEFT);
}

TEST(ParaTabs, TheLastBecomesARightTabAndAllCanBeDropped) {
  const TypedText text({"one cup of tea          250"});
  text.Line(0).m_letters.pop_back();  // the space at its end has no box
  NupaLPara& para = *WrapLinesInPara(*text.area, text.lines);

  RightAlignLastTabs(*text.area);
  EXPECT_THAT(para.m_Format.Tabs(), ElementsAre(_LS_TAB{27 * TypedText::kCell, L_ALIGN_RIGHT, L_LEADER_NOT}));

  DropTabStops(para);
  EXPECT_FALSE(para.m_Format.Has(L_PF_TABS));
  EXPECT_EQ(text.Line(0).m_letters.Text(), u"one cup of tea 250");
}

TEST(ParaIndents, ShortLinesOfALeftParagraphAreBrokenByHandAlsoWithARightIndentSet) {
  for (const bool rightIndentSet : {false, true}) {
    const TypedText text({"these lines stop far short of the", "right edge of their wide area, as", "verse does."}, 80);
    NupaLPara& para = *WrapLinesInPara(*text.area, text.lines);
    SetParaAlignment(para, L_ALIGN_LEFT);
    if (rightIndentSet) para.m_Format.set |= L_PF_RIGHTINDENT;
    CalcPara(text.Areas(), nullptr);
    for (const Ref<NupaLTextLine>& line : text.lines) EXPECT_TRUE(line->SoftNewLine) << rightIndentSet;
    EXPECT_EQ(para.m_Format.rightIndent, 0) << rightIndentSet;
  }
}

TEST(ParaTabs, AHangingFirstLineGetsOneForTheLeftIndent) {
  const TypedText text({"an ox                       is a beast", "      that draws the plough all day on"});
  NupaLPara& para = *WrapLinesInPara(*text.area, text.lines);
  SetParaAlignment(para, L_ALIGN_LEFT);
  CalcPara(text.Areas(), nullptr);
  ASSERT_EQ(para.m_Format.firstLineIndent, -720);

  AddHangingIndentTabs(text.Areas());

  EXPECT_EQ(text.Line(0).m_letters.Text(), u"an ox\t\tis a beast ");
  EXPECT_EQ(para.m_Format.Tabs().back().position, 720);
}

// On a stored page formatted again the first line keeps the text that it showed. The tab that an earlier run put in
// front of the other comes back from the line analysis as a blank without a box, and becomes a tab again; a line that
// showed none gets none, and its paragraph no stop for it.
TEST(ParaTabs, AHangingFirstLineOfAStoredPageKeepsTheTabsItShowed) {
  for (const bool showedOne : {true, false}) {
    SCOPED_TRACE(showedOne ? "it showed one" : "it showed none");
    const TypedText text({"an ox                       is a beast", "      that draws the plough all day on"});
    for (const Ref<NupaLTextLine>& line : text.lines) line->stored.paragraph = line->stored.paragraphOfEnd = 0;
    text.Line(0).stored.startsParagraph = true;
    NupaLPara& para = *WrapLinesInPara(*text.area, text.lines);
    SetParaAlignment(para, L_ALIGN_LEFT);
    CalcPara(text.Areas(), nullptr);
    const size_t stops = para.m_Format.Tabs().size();
    if (showedOne) InsertLetter(text.Line(0), BareLetter(u' '), 5);
    const std::u16string shown = text.Line(0).m_letters.Text();
    ASSERT_EQ(shown, showedOne ? u"an ox \tis a beast " : u"an ox\tis a beast ");

    AddHangingIndentTabs(text.Areas());

    EXPECT_EQ(text.Line(0).m_letters.Text(), showedOne ? u"an ox\t\tis a beast " : shown);
    EXPECT_EQ(para.m_Format.Tabs().size(), stops + (showedOne ? 1 : 0));
  }
}

// A line whose tabs would not survive being set again as running text ends in a line break, and so does the line
// before one that starts at a tab; on a stored page formatted again, a line end that the page showed within one of its
// paragraphs stays as it was.
TEST(ParaTabs, LinesWithTabsEndInALineBreakUnlessAStoredPageShowedNone) {
  const struct {
    const char* name;
    int32_t firstEnd, secondStart;  // where the stored paragraphs that hold them begin, -1 for none
    bool secondStartsIt;
    bool breaks;
  } cases[] = {
      {"lines read for the first time", -1, -1, false, true},
      {"lines within one stored paragraph", 0, 0, false, false},
      {"the second line beginning a stored paragraph", 0, 40, true, true},
      {"the first line ending in a stored paragraph of its own", 30, 0, false, true},
  };
  for (const auto& [name, firstEnd, secondStart, secondStartsIt, breaks] : cases) {
    SCOPED_TRACE(name);
    const TypedText text({"one          two          three", "\tfour and five"});
    text.Line(0).stored.paragraph = firstEnd < 0 ? -1 : 0;
    text.Line(0).stored.startsParagraph = firstEnd >= 0;
    text.Line(0).stored.paragraphOfEnd = firstEnd;
    text.Line(1).stored.paragraph = text.Line(1).stored.paragraphOfEnd = secondStart;
    text.Line(1).stored.startsParagraph = secondStartsIt;
    WrapLinesInPara(*text.area, text.lines);
    ASSERT_EQ(text.Line(0).m_tabs.size(), 2u);

    MarkTabLineBreaks(*text.area);

    EXPECT_EQ(text.Line(0).SoftNewLine, breaks);
  }
}

}  // namespace
