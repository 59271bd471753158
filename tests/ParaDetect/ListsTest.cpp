/*
 * Follows list markers and tab stops through their stages on lines made from typed text.
 * FindBullets reads every possible marker at a line's start, OrderNumbering keeps those that form
 * a sequence across the areas, and KeepStoredMarkers then takes out what a stored page did not
 * show. After the lines have been cut into paragraphs, FindBulletedParas moves the markers from
 * the text into the paragraph formats and DoPolishNumbering settles where the count restarts. Each
 * stage works on what the one before left in the lines, so the order of calls matters. Indents and
 * tab stops are tested separately.
 */
#include "Nupa/layout/NupaLMultiColumn.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/lists/AdjustTabulators.h"
#include "ParaDetect/lists/FindBulletedParas.h"
#include "ParaDetect/lists/FindBullets.h"
#include "ParaDetect/lists/KeepStoredMarkers.h"
#include "ParaDetect/lists/OrderNumbering.h"
#include "ParaDetect/lists/PolishBulletedParaIndents.h"
#include "ParaDetect/lists/PolishNumbering.h"
#include "dibrel/Format.h"

namespace {

using testing::ElementsAre;
using Rows = std::vector<std::string>;

// Each candidate as its kind and its value: "A9 I1".
std::string Candidates(const NupaLTextLine& line) {
  std::string text;
  for (const PDBullets& marker : line.m_bullets) {
    // The marker's type is an index into the string, so the characters must stay in the order of
    // the enumeration's values. A candidate's restart holds the number that was read.
    text += StrFormat("%s%c%d", text.empty() ? "" : " ", "-*#iIaAKH"[marker.type], marker.restart);
  }
  return text;
}

Rows CandidatesOf(const TypedText& text) {
  Rows rows;
  for (const Ref<NupaLTextLine>& line : text.lines) rows.push_back(Candidates(*line));
  return rows;
}

// Typed asterisks are plain characters until this flag marks them as bullets, so call it before
// OrderNumbering. Every line needs at least one letter, because its first one is looked at.
void FlagBullets(const TypedText& text) {
  for (const Ref<NupaLTextLine>& line : text.lines) {
    if (line->m_letters.front().charCode == u'*') line->m_letters.front().makeUp |= L_MU_BULLET;
  }
}

// An empty string gives 0 and a malformed one -1. Four equal signs in a row are accepted, five are
// not. A smaller sign may be subtracted once and from a near one only: XC is 90, but IIV and IC
// fail.
TEST(ListMarkers, RomanNumbers) {
  const std::pair<std::u16string_view, int32_t> cases[] = {
      {u"MCMXCIV", 1994}, {u"xix", 19}, {u"IIII", 4}, {u"", 0},     {u"IIIII", -1},
      {u"IIV", -1},       {u"IC", -1},  {u"VX", -1},  {u"IXI", -1}, {u"XA", -1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseRomanNumber(text), value) << Utf8Str(text);
}

// "I." can be the ninth letter or the first Roman number, and both readings are kept for
// OrderNumbering to choose from. A Latin marker needs a blank or a tab and then text behind it, so
// "1.Text" and "1. " give nothing, while "三.項目" needs no blank. 二十一 is 2 × 10 + 1 = 21.
TEST(ListMarkers, EveryReadingOfALineStartIsACandidate) {
  const std::pair<std::u16string_view, const char*> cases[] = {
      {u"12. Text", "#12"},  {u"1 Text", "#1"},    {u"(b) Text", "a2"}, {u"I. Text", "A9 I1"}, {u"iv)\tText", "i4"},
      {u"1.Text", ""},       {u"1234. Text", ""},  {u"0. Text", ""},    {u"abcd1. x", ""},     {u"1.", ""},
      {u"1. ", ""},          {u"ガ 項目", "K11"},  {u"三.項目", "H3"},  {u"十二.項", "H12"},   {u"二十.項", "H20"},
      {u"二十一.項", "H21"}, {u"一二三.項", "H3"},
  };
  const ScopedNodeOwner owner;
  for (const auto& [text, expected] : cases) {
    const Ref<NupaLTextLine> line = MakeNode<NupaLTextLine>();
    // The letters get a character code and nothing else, so the readings rest on the characters
    // and not on positions.
    for (const char16_t code : text) line->m_letters.push_back({.charCode = code});
    FindBullets(*line);
    EXPECT_EQ(Candidates(*line), expected) << Utf8Str(text);
  }
}

// A marker needs a neighbour of the same kind, with the same separator and lined up with it. "i."
// could be Roman 1, but between "h." and "j." it is read as the letter 9. In 1, 2, 4, 5, 7 the
// pairs 1-2 and 4-5 hold, and 7 stands alone. A bullet breaks the sequence, so the "3." behind it
// is lost, and two interleaved lists cancel each other.
TEST(Numbering, OnlyConsecutiveNumbersSurvive) {
  const std::pair<Rows, Rows> cases[] = {
      {{"1. One", "2. Two", "3. Three"}, {"#1", "#2", "#3"}},
      {{"I. One", "II. Two", "III. Three"}, {"I1", "I2", "I3"}},
      {{"h. One", "i. Two", "j. Three"}, {"a8", "a9", "a10"}},
      {{"1. Alone", "Some text"}, {"", ""}},
      {{"1 Apple", "2 Pear"}, {"", ""}},
      {{"1. One", "2) Two"}, {"", ""}},
      {{"1. One", "2. Two", "4. Four", "5. Five", "7. Seven"}, {"#1", "#2", "#4", "#5", ""}},
      {{"1. One", "     2. Two"}, {"", ""}},  // not lined up
      {{"a. One", "1. One", "b. Two", "2. Two"}, {"", "", "", ""}},
      {{"1. One", "2. Two", "* Bullet", "3. Three"}, {"#1", "#2", "*0", ""}},
  };
  for (const auto& [rows, expected] : cases) {
    const TypedText text(rows, 40);
    FlagBullets(text);
    OrderNumbering(text.Areas());
    EXPECT_EQ(CandidatesOf(text), expected) << testing::PrintToString(rows);
  }
}

// Lines of a stored page formatted again, each its own stored paragraph, which the page showed with a marker or without
// one: the run keeps a marker where the page showed one and takes none where it showed none, such as "6." at the
// start of a paragraph's text. Lines of a first run keep what the lists made of them.
TEST(Numbering, AStoredPageFormattedAgainTakesNoMarkerThatItDidNotShow) {
  const std::pair<std::vector<_LE_BULLETTYPE>, Rows> cases[] = {
      {{}, {"#5", "#6", "#7"}},
      {{L_BULT_NONE, L_BULT_NONE, L_BULT_NONE}, {"", "", ""}},
      {{L_BULT_NUMBER, L_BULT_NUMBER, L_BULT_NONE}, {"#5", "#6", ""}},
  };
  for (const auto& [shown, expected] : cases) {
    const TypedText text({"5. Five", "6. Six", "7. Seven"}, 40);
    // The first case lists nothing, so its lines keep no stored data and count as lines of a first
    // run.
    for (size_t i = 0; i < shown.size(); ++i) {
      // Start and end get the same id and each line a different one (0, 10, 20), so no stored
      // paragraph spans two lines.
      text.Line(i).stored.paragraph = text.Line(i).stored.paragraphOfEnd = static_cast<int32_t>(10 * i);
      text.Line(i).stored.startsParagraph = true;
      text.Line(i).stored.marker = shown[i];
    }
    FlagBullets(text);
    OrderNumbering(text.Areas());
    // Has to follow OrderNumbering, since it filters the markers chosen there. In the last case
    // "7." continues the sequence and is still dropped.
    KeepStoredMarkers(text.Areas());
    EXPECT_EQ(CandidatesOf(text), expected) << testing::PrintToString(shown);
  }
}

// "3." has no neighbour in its own area and survives because it continues the "2." that ends the
// left one. "9." continues nothing. The left area must be appended first for the sequence to run
// this way.
TEST(Numbering, AListGoesOnInTheNextArea) {
  const TypedText left({"1. One", "2. Two"}, 40);
  const TypedText right({"3. Three", "9. Nine"}, 40);
  const Ref<NupaLMultiColumn> columns = MakeNode<NupaLMultiColumn>();
  AppendChildNodes(*columns, {left.area, right.area});

  OrderNumbering({columns});

  EXPECT_THAT(CandidatesOf(right), ElementsAre("#3", ""));
  EXPECT_TRUE(right.Line(0).WasBulletOrNumbering);
}

// "10." starts one character further left than "9.", yet the text behind both starts in the same
// column. The shared textStart holds the list together, not the markers' left edges.
TEST(Numbering, NumbersMayGrowToTheLeft) {
  const TypedText text({"  8. Eight", "  9. Nine", " 10. Ten", " 11. Eleven"}, 40);
  OrderNumbering(text.Areas());
  EXPECT_THAT(CandidatesOf(text), ElementsAre("#8", "#9", "#10", "#11"));
  for (const Ref<NupaLTextLine>& line : text.lines) EXPECT_EQ(line->m_bullets.front().textStart, 2052);
}

// At 120 twips a character, the text starts 6 characters in, at 720, and the marker 3 characters
// before it, hence the first line indent of -360.
TEST(ListItems, LoseTheirMarkersAndHangUnderTheirText) {
  const TypedText text(
      {"   1. The first item runs on to the", "      second line of its paragraph.", "   2. Short", "   3. Last"});
  OrderNumbering(text.Areas());
  text.Cut();
  FindBulletedParas(text.Areas());

  ASSERT_THAT(text.ParaSizes(), ElementsAre(2, 1, 1));
  EXPECT_EQ(text.Line(2).m_letters.Text(), u"Short ");
  // A reference, so the checks after DoPolishNumbering see the changed format.
  const NupaParaFormat& first = text.Para(0).m_Format;
  EXPECT_EQ(first.bullets.type, L_BULT_NUMBER);
  EXPECT_EQ(std::u16string(first.bullets.afterFormatStr), u".");
  EXPECT_EQ(first.leftIndent, 720);
  EXPECT_EQ(first.firstLineIndent, -360);

  for (const Ref<NupaLPara>& para : ParasOf(*text.area)) para->m_numLines = para->lineNumber;
  DoPolishNumbering(text.Areas());
  // In a paragraph's format, 1 starts the count at the first item, and 0 lets the later items
  // carry it on.
  EXPECT_EQ(first.bullets.restart, 1);
  for (const size_t index : {1, 2}) {
    const NupaParaFormat& format = text.Para(index).m_Format;
    EXPECT_EQ(format.bullets.restart, 0);
    EXPECT_EQ(format.leftIndent, 720);
    EXPECT_EQ(format.firstLineIndent, -360);
  }
}

// The grid step is 72: 2030 goes to 28 × 72 = 2016 and the tab at 2900 to 40 × 72 = 2880. By
// itself 710 would be nearest to 720, but the three indents around 648 outweigh it and pull it to
// theirs.
TEST(IndentPolish, SnapsToTheGridAndToTheMajority) {
  const ScopedNodeOwner owner;
  const Ref<NupaLArea> area = TypedText::Area(40, 10);
  for (const int32_t indent : {640, 650, 655, 710, 1440, 2030}) {
    NupaParaFormat& format = CreateChildNode<NupaLPara>(*area)->m_Format;
    format.set = L_PF_LEFTINDENT;
    format.leftIndent = indent;
    format.SetTabs(std::vector<_LS_TAB>{{2900, L_ALIGN_LEFT}});
  }
  PolishBulletedParaIndents({area});

  std::vector<int32_t> indents;
  for (const Ref<NupaLPara>& para : ParasOf(*area)) indents.push_back(para->m_Format.leftIndent);
  EXPECT_THAT(indents, ElementsAre(648, 648, 648, 648, 1440, 2016));
  EXPECT_EQ(ParasOf(*area).front()->m_Format.Tabs().front().position, 2880);
}

// Each stop as the initial of its alignment and its position.
Rows AdjustedStops(const TypedText& text) {
  AdjustTabulators(text.area, nullptr);
  Rows rows;
  for (const Ref<NupaLTextLine>& line : text.lines) {
    std::string& row = rows.emplace_back();
    for (const _LS_TAB& stop : line->m_tabs) row += StrFormat("%c%d", "-LCRJD"[stop.alignment], stop.position);
    EXPECT_EQ(line->CountTabLetters(), std::ssize(line->m_tabs));
  }
  return rows;
}

// Chunks that start together share a left stop, at 15 × 120 = 1800, and chunks that end together a
// right one, at 24 × 120 = 2880. Numbers share a decimal stop in the middle of their points, at
// 19.5 × 120 = 2340. Single blanks between words make no stop.
TEST(Tabulators, StopsFollowWhatTheChunksShare) {
  const std::pair<Rows, Rows> cases[] = {
      {{"a b c          red one", "d e f g        yellow one"}, {"L1800", "L1800"}},
      {{"a b c                red", "d e f g           yellow"}, {"R2880", "R2880"}},
      {{"a b c             1.5", "d e f g         100.75"}, {"D2340", "D2340"}},
      {{"a b c                              right"}, {"R4824"}},
      {{"a b c d e f", "g h i"}, {"", ""}},
  };
  for (const auto& [rows, expected] : cases) {
    EXPECT_EQ(AdjustedStops(TypedText(rows, 40)), expected) << testing::PrintToString(rows);
  }
}

// One blank stands before "st" in the last line, too little for a tab by itself. But "st" ends at
// character 24, exactly at the right stop of 2880 that the other lines share, so the blank becomes
// a tab.
TEST(Tabulators, AWordThatEndsAtTheOthersRightStopGetsItToo) {
  const TypedText text({"a b c                red          x y", "d e f g           yellow          x y z",
                        "h i j k l m n o p q r st u        x"},
                       60);
  EXPECT_THAT(AdjustedStops(text), testing::Each("R2880L4068"));

  // On a stored page formatted again, the page showed a blank behind the word, and the blank stays.
  const TypedText stored({"a b c                red          x y", "d e f g           yellow          x y z",
                          "h i j k l m n o p q r st u        x"},
                         60);
  // Giving the lines stored paragraph ids, here 0, makes them lines of a stored page. The last
  // line then keeps its blank and has the left stop alone.
  for (const Ref<NupaLTextLine>& line : stored.lines) line->stored.paragraph = line->stored.paragraphOfEnd = 0;
  EXPECT_THAT(AdjustedStops(stored), ElementsAre("R2880L4068", "R2880L4068", "L4068"));
}

}  // namespace
