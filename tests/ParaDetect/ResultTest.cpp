#include "Nupa/form/NupaLCheckBox.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/CreateResult.h"
#include "ParaDetect/paragraphs/LinkParagraphs.h"
#include "ParaDetect/paragraphs/ParaLines.h"
#include "ParaDetect/paragraphs/Pieces.h"
#include "ParaDetect/paragraphs/ScanNumericContent.h"
#include "dibrel/Strings.h"
#include "store/StorePage.h"

namespace {

TEST(Result, MarksTheEndsOfLinesAndParagraphs) {
  const TypedText text({"I", "ab", "cd", "ef", "gh-"});
  for (const size_t index : {0, 3, 4}) text.Line(index).m_letters.pop_back();
  text.Line(2).SoftNewLine = text.Line(3).SoftNewLine = true;
  text.Line(4).m_letters.back().makeUp = L_MU_SOFTHYPHEN;
  WrapLinesInPara(*text.area, {text.lines[0]});
  WrapLinesInPara(*text.area, TextLines(text.lines.begin() + 1, text.lines.end()));

  CreateResult(*text.area, text.Areas(), {}, {});
  ForgetLines(text.Areas(), {});

  const LetterArray& pool = text.area->m_letterArray;
  ASSERT_EQ(pool.Text(), u"I\nab cd\ref\rgh-\n");
  EXPECT_EQ(text.Para(0).m_Range, (_LS_COUNTRANGE{0, 2}));
  EXPECT_EQ(text.Para(1).m_Range, (_LS_COUNTRANGE{2, 15}));
  EXPECT_EQ(pool[4].makeUp, L_MU_ENDOFLINE);
  EXPECT_TRUE(pool[7].makeUp & pool[10].makeUp & L_MU_SOFTBREAK);
  EXPECT_FALSE(pool[13].makeUp & L_MU_SOFTHYPHEN);
  EXPECT_TRUE(pool[1].makeUp & pool[14].makeUp & L_MU_ENDOFPARA);
  // Only the runs are left, and they count in the pool.
  EXPECT_EQ(NodesOf<NupaTextRun>(text.Para(1).m_list).size(), text.Para(1).m_list.size());
  EXPECT_EQ(text.Para(1).m_list.front()->m_Range, (_LS_COUNTRANGE{2, 5}));
}

// An edit ends a line at a hyphen with a blank as soft as the hyphen. The next line of the paragraph may go on with
// the word or start with a gap, and the line may end in a hard or a soft break: the text shows the hyphen once, and
// hides it only where a soft break joins the word.
TEST(Result, AHyphenWhoseSoftLineEndBlankAGapFollowsShowsOnce) {
  struct Case {
    bool softBreak;
    char16_t next;
    const char* text;
  };
  const Case cases[] = {
      {false, u' ', "ab in- do"}, {false, u'\t', "ab in- \tdo"}, {false, u'x', "ab in-xdo"},
      {true, u' ', "ab in- do"},  {true, u'\t', "ab in-\tdo"},   {true, u'x', "ab inxdo"},
  };
  for (const Case& each : cases) {
    const TypedText text({"ab in-", "xdo"});
    LetterArray& first = text.Line(0).m_letters;
    ASSERT_EQ(first.back().charCode, u' ');
    first[first.Count() - 2].makeUp = L_MU_SOFTHYPHEN;
    first.back().makeUp = L_MU_SOFTHYPHEN | L_MU_ENDOFLINE;
    text.Line(0).SoftNewLine = each.softBreak;
    text.Line(1).m_letters[0].charCode = each.next;
    WrapLinesInPara(*text.area, text.lines);

    CreateResult(*text.area, text.Areas(), {}, {});

    const LetterArray& pool = text.area->m_letterArray;
    EXPECT_EQ(from_store::OneLineText({pool.begin(), pool.end()}), each.text)
        << each.softBreak << " " << static_cast<int>(each.next);
  }
}

// A word that a stored paragraph showed joined across a line end stays joined where this run breaks the line by hand:
// the page showed that line end without a break. Lines that the page did not show in one paragraph break as this run
// finds, and the break takes the hyphen's softness, but for a word that the page showed joined, which stays joined also
// on a page laid out anew. A line break that the paragraph showed stays one.
TEST(Result, ALineEndWithinAStoredParagraphReadsAsThePageShowedItWhereThisRunBreaksTheLine) {
  struct Case {
    const char* name;
    bool inOneStoredParagraph;
    bool storedBreak;
    bool wordGoesOn;
    bool joined;
  };
  for (const Case& each : {Case{"in one stored paragraph", true, false, true, true},
                           Case{"in one stored paragraph, behind a line break", true, true, false, false},
                           Case{"in none", false, false, false, false},
                           Case{"laid out anew, a word the page showed joined", false, false, true, true}}) {
    SCOPED_TRACE(each.name);
    const TypedText text({"ab in-", "do it"});
    LetterArray& first = text.Line(0).m_letters;
    first.pop_back();
    first.back().makeUp = L_MU_SOFTHYPHEN | L_MU_ENDOFLINE;
    text.Line(0).SoftNewLine = true;
    if (each.inOneStoredParagraph) {
      text.Line(0).stored = {.paragraph = 0, .paragraphOfEnd = 0, .startsParagraph = true};
      text.Line(1).stored = {.paragraph = 0, .paragraphOfEnd = 0};
    }
    text.Line(0).stored.endsInLineBreak = each.storedBreak;
    text.Line(1).stored.continuesWord = each.wordGoesOn;
    WrapLinesInPara(*text.area, text.lines);

    CreateResult(*text.area, text.Areas(), {}, {});

    const LetterArray& pool = text.area->m_letterArray;
    EXPECT_EQ(pool.Text().find(u'\r') == std::u16string::npos, each.joined) << Utf8Str(pool.Text());
    EXPECT_EQ((pool[5].makeUp & L_MU_SOFTHYPHEN) != 0, each.joined);
  }
}

// A paragraph with text whose lines bring no letter writes nothing, not even an end mark, and its range is empty.
// A paragraph that ends at a line-end hyphen ends with the hyphen made plain and its end put behind it. Where the
// hyphen was soft and the paragraph behind begins with the line made right behind the hyphen's, the hyphen keeps on
// record that its word went on there; behind it may instead stand the lines of another paragraph, such as a side
// note's.
TEST(Result, AParagraphsEndBehindAHyphenNotesWhetherTheWordWentOnInTheParagraphBehind) {
  struct Case {
    const char* name;
    uint32_t hyphen;
    int32_t nextLine;  // the made number of the first line behind, the hyphen's line being 1
    bool goesOn;
  };
  for (const Case& each :
       {Case{"the hyphen's next line", L_MU_SOFTHYPHEN, 2, true}, Case{"another line", L_MU_SOFTHYPHEN, 3, false},
        Case{"a line that no analysis made", L_MU_SOFTHYPHEN, 0, false}, Case{"a plain hyphen", 0, 2, false}}) {
    SCOPED_TRACE(each.name);
    const TypedText text({"ab gin-", "ger ale"});
    LetterArray& first = text.Line(0).m_letters;
    first.pop_back();
    first.back().makeUp = each.hyphen | L_MU_ENDOFLINE;
    text.Line(0).m_madeNumber = 1;
    text.Line(1).m_madeNumber = each.nextLine;
    for (const Ref<NupaLTextLine>& line : text.lines) WrapLinesInPara(*text.area, {line});

    CreateResult(*text.area, text.Areas(), {}, {});

    const LetterArray& pool = text.area->m_letterArray;
    ASSERT_EQ(pool.Text(), u"ab gin-\nger ale\n");
    EXPECT_EQ(pool[6].makeUp & (kBeforeInsertedBreak | L_MU_SOFTHYPHEN), kBeforeInsertedBreak);
    EXPECT_EQ((pool[6].makeUp & kWordGoesOnBehindEnd) != 0, each.goesOn);
  }
}

TEST(Result, AParagraphWhoseLinesHoldNoLetterKeepsAnEmptyRange) {
  struct Case {
    size_t emptied;
    const char16_t* text;
    std::vector<_LS_COUNTRANGE> ranges;
  };
  for (const Case& each :
       {Case{0, u"cd\nef\n", {{0, 0}, {0, 3}, {3, 6}}}, Case{1, u"ab\nef\n", {{0, 3}, {3, 3}, {3, 6}}},
        Case{2, u"ab\ncd\n", {{0, 3}, {3, 6}, {6, 6}}}}) {
    SCOPED_TRACE(each.emptied);
    const TypedText text({"ab", "cd", "ef"});
    for (const Ref<NupaLTextLine>& line : text.lines) WrapLinesInPara(*text.area, {line});
    text.Line(each.emptied).m_letters.clear();

    CreateResult(*text.area, text.Areas(), {}, {});

    EXPECT_EQ(text.area->m_letterArray.Text(), each.text);
    for (size_t index = 0; index < each.ranges.size(); ++index) EXPECT_EQ(text.Para(index).m_Range, each.ranges[index]);
    EXPECT_EQ(text.area->m_letterArray.back().makeUp & L_MU_ENDOFPARA, L_MU_ENDOFPARA);
  }
}

TEST(Result, EmptyCellsAreasAndLooseFieldsGetAParagraph) {
  const TypedText text({});
  const Ref<NupaLCheckBox> box = CreateChildNode<NupaLCheckBox>(*text.area);
  box->m_letters = TypedText::Letters({"X"});
  const Ref<NupaLArea> empty = TypedText::Area(5, 1);
  const Ref<NupaLArea> tableArea = TypedText::Area(5, 1);
  const Ref<NupaLCell> cell = CreateChildNode<NupaLCell>(*CreateChildNode<NupaLTable>(*tableArea));

  CreateResult(*text.area, {text.area, empty}, {tableArea}, {box});

  EXPECT_EQ(text.area->m_letterArray.Text(), u"\nX\n\n");
  EXPECT_EQ(ParasOf(*cell).at(0)->m_Range, (_LS_COUNTRANGE{0, 1}));
  EXPECT_EQ(box->m_Parent->m_Range, (_LS_COUNTRANGE{1, 3}));
  EXPECT_EQ(ParasOf(*empty).at(0)->m_Range, (_LS_COUNTRANGE{3, 4}));
  EXPECT_EQ(ParasOf(*empty).at(0)->m_Format.set, kBasicParaFields);
}

TEST(Result, ThePiecesOfAWordAreJoinedAgain) {
  const TypedText text({});
  LetterArray letters = TypedText::Letters({"ab-", "cd"});
  letters[2].makeUp |= L_MU_SOFTHYPHEN;
  const Ref<NupaPWordInfo> word = MakeNode<NupaPWordInfo>();
  word->m_Range = {0, 5};
  text.detector.AnalyzeTextLine(letters, {.textAreas = text.Areas(), .textElements = {word}});
  WrapLinesInPara(*text.area, LinesOf(*text.area));

  CreateResult(*text.area, text.Areas(), {}, {});

  const auto words = NodesOf<NupaPWordInfo>(text.area->m_list);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->m_Range, (_LS_COUNTRANGE{0, 5}));
}

TEST(Linking, NeedsAnOpenSentenceAndKeepsTheWordsApart) {
  struct Case {
    const char* end;
    const char* start;
    const char16_t* text;
  };
  for (const Case& each :
       {Case{"runs", "On", u"runs \nOn\n"}, Case{"etc.", "on", u"etc. \non\n"}, Case{"end.", "New", u"end.\nNew\n"}}) {
    const TypedText text({each.end, each.start});
    for (const Ref<NupaLTextLine>& line : text.lines) WrapLinesInPara(*text.area, {line});
    CalcParaValues(*text.area);

    LinkContinuedPara(text.Para(0), text.Para(1));
    CreateResult(*text.area, text.Areas(), {}, {});

    EXPECT_EQ(text.area->m_letterArray.Text(), each.text);
    EXPECT_EQ(text.Para(1).LinkedPara, each.text[4] == u' ');
  }
}

// On a stored page formatted again, the paragraph at a column's foot goes on in the one at the next column's top only
// where the page showed it going on there. A run that cuts the page into other columns may set there a paragraph that
// ended on its own, while the top of the next column went on from another, such as a caption that ended the column
// before; linked, it would end in a blank that the page did not show.
TEST(Linking, OnAStoredPageOnlyWhereThePageShowedTheFirstGoingOnInTheSecond) {
  constexpr int32_t kNone = -1, kNext = 5, kOther = 20;
  struct Case {
    const char* page;
    int32_t endOfPrevious;  // where the stored paragraph that holds the first line begins; kNone: none holds it
    int32_t goesOnIn;
    bool nextIsStored;
    bool nextIsContinued;
    bool linked;
  };
  for (const Case& each :
       {Case{"a first run", kNone, kNone, false, false, true},
        Case{"the page showed the two linked", 0, kNext, true, true, true},
        Case{"the first ended on its own, the second went on from another", 0, kNone, true, true, false},
        Case{"the first went on in another", 0, kOther, true, true, false},
        Case{"the second began on its own", 0, kNone, true, false, false},
        Case{"the second began on its own, no stored paragraph holds the first", kNone, kNone, true, false, false}}) {
    const TypedText text({"runs", "On"});
    for (const Ref<NupaLTextLine>& line : text.lines) WrapLinesInPara(*text.area, {line});
    CalcParaValues(*text.area);
    StoredLine& previous = text.Line(0).stored;
    previous.paragraph = previous.paragraphOfEnd = each.endOfPrevious;
    previous.startsParagraph = each.endOfPrevious != kNone;
    previous.goesOnIn = each.goesOnIn;
    if (each.nextIsStored) {
      StoredLine& next = text.Line(1).stored;
      next.paragraph = next.paragraphOfEnd = kNext;
      next.startsParagraph = true;
      next.startsContinuation = each.nextIsContinued;
    }

    LinkContinuedPara(text.Para(0), text.Para(1));
    CreateResult(*text.area, text.Areas(), {}, {});

    EXPECT_EQ(text.Para(1).LinkedPara, each.linked) << each.page;
    EXPECT_EQ(text.area->m_letterArray.Text(), each.linked ? u"runs \nOn\n" : u"runs\nOn\n") << each.page;
  }
}

TEST(NumericContent, IsReadWithTheSeparatorOfTheTablesLanguage) {
  constexpr int32_t kGerman = 1;
  struct Case {
    const char* text;
    _LE_CELLTYPE type;
    bool hasSeparator;
  };
  for (const Case& each : {Case{"12,50", L_CT_NUMBER, true}, Case{"12.50 kg", L_CT_NUMBER, false},
                           Case{"1,2,3", L_CT_TEXT, false}, Case{"abc 12", L_CT_TEXT, false}}) {
    const TypedText text({each.text});
    const Ref<NupaLPara> para = WrapLinesInPara(*text.area, text.lines);
    text.area->m_language = kGerman;
    AppendChildNode(*CreateChildNode<NupaLCell>(*text.area), para);

    ScanNumericContent(*para);

    EXPECT_EQ(para->m_contentType, each.type) << each.text;
    EXPECT_EQ(para->m_hasDecimalPos, each.hasSeparator) << each.text;
    EXPECT_EQ(para->m_decimalPos, each.hasSeparator ? 1440 + 300 : 0) << each.text;
  }
}

}  // namespace
