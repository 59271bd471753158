#include <gmock/gmock.h>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NupaShape.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/AreaLetters.h"
#include "editing/CLineList.h"
#include "editing/zones/KernelLetters.h"
#include "editing/zones/NewZoneText.h"
#include "zontak/CLetterCont.h"

namespace {

using testing::ElementsAre;

// Letters of 10 by 20. "|" marks the letter before it as a line end, and "_" is a space without a box.
void Type(LetterArray& letters, tagPOINT at, std::u16string_view text) {
  for (const char16_t code : text) {
    if (code == u'|') {
      letters.back().makeUp |= L_MU_ENDOFLINE;
    } else if (code == u'_') {
      letters.push_back({.charCode = u' '});
    } else {
      letters.push_back({.l = at.x, .t = at.y, .r = at.x + 10, .b = at.y + 20, .charCode = code, .baseLine = 16});
      at.x += 10;
    }
  }
}

LetterArray Typed(std::initializer_list<std::pair<tagPOINT, std::u16string_view>> fragments) {
  LetterArray letters;
  for (const auto& [at, text] : fragments) Type(letters, at, text);
  return letters;
}

std::u16string Read(const LetterArray& letters) {
  std::u16string text;
  for (const _LS_LETTER& letter : letters) {
    text += letter.charCode;
    if ((letter.makeUp & L_MU_ENDOFLINE) != 0) text += u'|';
  }
  return text;
}

// A new area whose zone holds every letter.
Ref<NupaLArea> NewAreaOverAll() {
  const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
  zone->m_shape = NupaShape(tagRECT{0, 0, 1000, 1000});
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetAttachedZone(zone);
  return area;
}

// With a "*" spelled at `bullet`.
void AddBulletedParagraph(NupaLArea& area, _LS_COUNTRANGE range, const tagRECT& bullet) {
  const Ref<NupaLPara> para = CreateChildNode<NupaLPara>(area);
  para->m_Range = range;
  para->m_Format.bullets = {.charCode = u'*', .type = L_BULT_BULLET, .origRect = bullet};
}

TEST(AreaLetters, AShapeKeepsOrDropsWhatItCoversByMoreThanHalf) {
  const LetterArray page = Typed({{{100, 100}, u"abcd_|"}, {{100, 130}, u"efgh_|"}});
  const NupaShape left(tagRECT{100, 100, 125, 150});  // half of c and g

  LetterArray inside = page;
  EXPECT_THAT(FilterLettersByShape(inside, left), ElementsAre(0, 1, 0, 0, 0, 3, 4, 0, 0, 0));
  EXPECT_EQ(Read(inside), u"ab |ef |");

  LetterArray outside = page;
  RemoveLettersInShape(outside, left);
  EXPECT_EQ(Read(outside), u"cd |gh |");
}

// A soft hyphen that goes keeps its softness to itself: a kept letter that took it would read as a soft hyphen.
TEST(AreaLetters, AHyphenThatGoesLeavesNoSoftnessBehind) {
  LetterArray page = Typed({{{100, 100}, u"ab-|"}, {{100, 130}, u"cd_|"}});
  page[2].makeUp |= L_MU_SOFTHYPHEN;
  const NupaShape hyphen(tagRECT{118, 95, 135, 125});  // b's right half and the hyphen

  LetterArray inside = page;
  FilterLettersByShape(inside, NupaShape(tagRECT{95, 95, 125, 155}));  // all but the hyphen
  LetterArray outside = page;
  RemoveLettersInShape(outside, hyphen);
  for (const LetterArray* letters : {&inside, &outside}) {
    for (const _LS_LETTER& letter : *letters) EXPECT_EQ(letter.makeUp & L_MU_SOFTHYPHEN, 0u);
  }
}

// A soft hyphen, and a blank that ends the line behind it, join the hyphen's word to what comes next. That stays so
// while the word goes on there; where what stood right behind them was dropped, the hyphen ends its line as a hyphen,
// and no letter is soft. At the end of the letters nothing comes next.
TEST(AreaLetters, AHyphenWhoseWordWentOnIsNoSoftHyphenOnceThatGoes) {
  struct Case {
    const char* name;
    LetterArray page;
    tagRECT dropped;
    std::u16string text, soft;  // the soft letters, in order
  };
  const auto typed = [](std::u16string_view first, std::vector<int> soft) {
    LetterArray letters = Typed({{{100, 100}, first}, {{100, 130}, u"cd_|"}});
    for (const int at : soft) letters[at].makeUp |= L_MU_SOFTHYPHEN;
    return letters;
  };
  const tagRECT c{100, 125, 110, 155}, secondLine{100, 125, 150, 155}, nothing{900, 900, 950, 950},
      corner{0, 0, 60, 60};
  const Case cases[] = {
      {"its word goes on", typed(u"ab-|", {2}), nothing, u"ab- |cd |", u"- "},
      {"its word's end goes", typed(u"ab-|", {2}), c, u"ab- |d |", u""},
      {"behind a blank that an earlier cut put there", typed(u"ab-_|", {2, 3}), c, u"ab- |d |", u""},
      {"the rest goes", typed(u"ab-|", {2}), secondLine, u"ab- |", u"- "},
      // Only the blanks without a box go, and the word goes on.
      {"behind a blank that a shape over the corner takes", typed(u"ab-_|", {2, 3}), corner, u"ab- |cd |", u"- "},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    for (const bool remove : {false, true}) {
      LetterArray letters = row.page;
      if (remove) {
        RemoveLettersInShape(letters, NupaShape(row.dropped));
      } else {
        // All around the dropped box.
        const tagRECT& box = row.dropped;
        NupaShape kept(tagRECT{50, 50, 1000, box.top});
        kept.AddRect({50, box.top, box.left, box.bottom});
        kept.AddRect({box.right, box.top, 1000, box.bottom});
        kept.AddRect({50, box.bottom, 1000, 1000});
        FilterLettersByShape(letters, kept);
      }
      EXPECT_EQ(Read(letters), row.text) << (remove ? "removed" : "filtered");
      std::u16string soft;
      for (const _LS_LETTER& letter : letters) {
        if ((letter.makeUp & L_MU_SOFTHYPHEN) != 0) soft += letter.charCode;
      }
      EXPECT_EQ(soft, row.soft) << (remove ? "removed" : "filtered");
    }
  }
}

TEST(AreaLetters, EveryLineGetsOneEnd) {
  const std::pair<LetterArray, std::u16string> cases[] = {
      {Typed({{{100, 100}, u"a"}}), u"a |"},
      {Typed({{{100, 100}, u"a_"}, {{100, 130}, u"b\r"}}), u"a |b\r|"},
      {Typed({{{100, 100}, u"a\t"}, {{100, 130}, u"b"}}), u"a\t |b |"},
      {Typed({{{100, 100}, u"a"}, {{900, 116}, u"b"}}), u"ab |"},  // not below the baseline
      {Typed({{{100, 100}, u"a"}, {{900, 117}, u"b"}}), u"a |b |"},
  };
  for (auto [letters, expected] : cases) {
    TerminateTextLines(letters);
    EXPECT_EQ(Read(letters), expected);
  }

  LetterArray hyphenated = Typed({{{100, 100}, u"a-"}, {{100, 130}, u"b_"}});
  hyphenated[1].makeUp = L_MU_SOFTHYPHEN;
  TerminateTextLines(hyphenated);
  EXPECT_EQ(Read(hyphenated), u"a-|b |");
}

TEST(AreaLetters, CleaningTurnsBreaksIntoSpacesAndCanDropBlankLines) {
  LetterArray kept = Typed({{{100, 100}, u"__\t|a\r\n|_|b"}});
  LetterArray dropped = kept;
  CleanLetters(kept, BlankLines::Keep);
  CleanLetters(dropped, BlankLines::Remove);
  EXPECT_EQ(Read(kept), u"  \t|a  | |b");
  EXPECT_EQ(Read(dropped), u"a  |b");
}

// What counts is what cleaning leaves: a blank that ends in a soft break is no blank line.
TEST(AreaLetters, ACutZoneIsEmptyWhenCleaningLeavesNoLetter) {
  const ScopedNodeOwner nodes;
  for (const uint32_t firstMakeUp : {L_MU_SOFTBREAK, uint32_t{0}}) {
    const Ref<NupaPhysPage> page = MakeNode<NupaPhysPage>();
    page->m_letterArray = Typed({{{100, 100}, u"  "}});
    page->m_letterArray[0].makeUp = firstMakeUp;
    const Ref<NupaLArea> oldArea = MakeNode<NupaLArea>();
    CreateChildNode<NupaLPara>(*oldArea)->m_Range = {0, 2};
    const Ref<NupaLArea> newArea = NewAreaOverAll();

    const bool kept = CarryLettersOver(*page, *oldArea, *newArea, LetterOrder::AsOnPage, CarriedText::AsItIs);
    EXPECT_EQ(kept, firstMakeUp != 0);
    if (kept) EXPECT_EQ(Read(newArea->m_letterArray), u" ");
  }
}

TEST(LineList, FragmentsAreReadRowByRowWithoutLosingALetter) {
  const std::pair<LetterArray, std::u16string> cases[] = {
      {Typed({{{100, 130}, u"low_|"}, {{300, 100}, u"right_|"}, {{100, 100}, u"left\t|"}}), u"left\tright |low |"},
      {Typed({{{100, 100}, u"ab_|"}, {{121, 100}, u"cd_|"}}), u"abcd |"},
      {Typed({{{100, 100}, u"abc|"}, {{121, 100}, u"de_|"}}), u"abcde |"},  // only a blank is dropped
      {Typed({{{100, 100}, u"x|"}, {{100, 130}, u"y|"}}), u"yx |"},         // both have the empty box
  };
  for (auto [letters, expected] : cases) {
    LetterArray target;
    CopyRangeLetters(letters, {0, letters.Count()}, target);
    EXPECT_EQ(Read(target), expected);
  }

  LetterArray letters = Typed({{{100, 100}, u"mine"}, {{100, 130}, u"other_|"}});
  LetterArray target;
  CopyRangeLetters(letters, {0, 4}, target);
  EXPECT_EQ(Read(target), u"mine |");
}

// A word parted at a soft hyphen stays one where the next row goes on with the line after the hyphen's, also behind
// the blank that an earlier cut put there. Where the next row starts with other letters, or none comes, the hyphen
// ends its row as a plain one.
TEST(LineList, ASoftHyphenStaysSoftWhereTheNextRowGoesOnWithItsWord) {
  struct Case {
    const char* name;
    LetterArray letters;
    std::u16string text, soft;  // the soft letters, in order
  };
  const auto softAt = [](LetterArray letters, std::initializer_list<int> at) {
    for (const int index : at) letters[index].makeUp |= L_MU_SOFTHYPHEN;
    return letters;
  };
  const Case cases[] = {
      {"the next row goes on", softAt(Typed({{{100, 100}, u"ab-|"}, {{100, 130}, u"cd_|"}}), {2}), u"ab-|cd |", u"-"},
      {"behind a blank", softAt(Typed({{{100, 100}, u"ab-_|"}, {{100, 130}, u"cd_|"}}), {2, 3}), u"ab- |cd |", u"- "},
      // The hyphen ends the right fragment of its row, and the next row starts with a left one.
      {"the next row starts elsewhere",
       softAt(Typed({{{300, 100}, u"cd-|"}, {{100, 100}, u"ab_|"}, {{300, 130}, u"ef_|"}, {{100, 130}, u"gh_|"}}), {2}),
       u"ab cd- |gh ef |", u""},
      {"nothing comes next", softAt(Typed({{{100, 100}, u"ab-|"}}), {2}), u"ab- |", u""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    LetterArray letters = row.letters;
    LetterArray target;
    CopyRangeLetters(letters, {0, letters.Count()}, target);
    EXPECT_EQ(Read(target), row.text);
    std::u16string soft;
    for (const _LS_LETTER& letter : target) {
      if ((letter.makeUp & L_MU_SOFTHYPHEN) != 0) soft += letter.charCode;
    }
    EXPECT_EQ(soft, row.soft);
  }
}

TEST(LineList, ACellTakesTheLettersThatLieAtLeastHalfInIt) {
  LetterArray letters = Typed({{{100, 100}, u"abcd"}, {{100, 130}, u"ef"}, {{100, 300}, u"far"}});
  LetterArray target;
  CollectLettersInCell(letters, {0, letters.Count()}, target, {100, 100, 125, 200});
  EXPECT_EQ(Read(target), u"abc |ef |");
  EXPECT_EQ(Read(letters), u"abcdef|far");

  LetterArray line = Typed({{{100, 100}, u"abcd"}});
  LetterArray firstTwo;
  CollectLettersInCell(line, {0, 2}, firstTwo, {100, 100, 200, 200});
  EXPECT_EQ(Read(firstTwo), u"ab |");  // the line ends with the range
}

TEST(BulletLetters, TheLettersInFrontOfTheFirstParagraphStay) {
  const ScopedNodeOwner nodes;
  const Ref<NupaLArea> oldArea = MakeNode<NupaLArea>();
  oldArea->m_Range = {0, 6};
  CreateChildNode<NupaLPara>(*oldArea)->m_Range = {2, 6};  // no bullet
  const Ref<NupaLArea> newArea = MakeNode<NupaLArea>();
  newArea->SetAttachedZone(MakeNode<NupaPZone>());
  newArea->m_letterArray = Typed({{{100, 100}, u"abcdef"}});

  InsertBulletLetters(*oldArea, *newArea, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(Read(newArea->m_letterArray), u"abcdef");
}

// Cleaning drops the blank line in front of the bulleted paragraph: the bullet goes in front of what is left of it,
// not where its first letter was before, inside the word.
TEST(BulletLetters, ABulletStaysInFrontOfItsParagraphWhenABlankLineBeforeItGoes) {
  const ScopedNodeOwner nodes;
  for (const LetterOrder order : {LetterOrder::AsOnPage, LetterOrder::ByRows}) {
    const Ref<NupaPhysPage> page = MakeNode<NupaPhysPage>();
    page->m_letterArray = Typed({{{100, 100}, u"ab|"}, {{100, 130}, u"  |"}, {{120, 160}, u"cdef|"}});
    const Ref<NupaLArea> oldArea = MakeNode<NupaLArea>();
    CreateChildNode<NupaLPara>(*oldArea)->m_Range = {0, 2};
    AddBulletedParagraph(*oldArea, {4, 8}, {100, 160, 110, 180});
    const Ref<NupaLArea> newArea = NewAreaOverAll();

    EXPECT_TRUE(CarryLettersOver(*page, *oldArea, *newArea, order, CarriedText::WithBullets));
    EXPECT_EQ(Read(newArea->m_letterArray), u"ab |*cdef |");
  }
}

// The old area's range runs over the text of an area split off from between its paragraphs. The text carried is the
// area's own, and the bullet of the paragraph after the gap still goes in front of it.
TEST(BulletLetters, AnAreaCarriesItsOwnTextAndNotThatOfAnAreaBetweenItsParagraphs) {
  const ScopedNodeOwner nodes;
  const Ref<NupaPhysPage> physical = MakeNode<NupaPhysPage>();
  physical->m_letterArray = Typed({{{100, 100}, u"ab_|"}, {{100, 130}, u"cd_|"}, {{120, 160}, u"ef_|"}});
  const Ref<NupaLogPage> page = MakeNode<NupaLogPage>();
  const Ref<NupaLArea> oldArea = CreateChildNode<NupaLArea>(*page);
  CreateChildNode<NupaLPara>(*CreateChildNode<NupaLArea>(*page))->m_Range = {3, 6};
  CreateChildNode<NupaLPara>(*oldArea)->m_Range = {0, 3};
  AddBulletedParagraph(*oldArea, {6, 9}, {100, 160, 110, 180});
  const Ref<NupaLArea> newArea = NewAreaOverAll();

  EXPECT_TRUE(CarryLettersOver(*physical, *oldArea, *newArea, LetterOrder::AsOnPage, CarriedText::WithBullets));
  EXPECT_EQ(Read(newArea->m_letterArray), u"ab |*ef |");
}

// A list runs on across areas: the item that an edit spells into letters reads as the page numbers it, also where
// its list began in an area above ("M." there, so "N." here, not "A."), and a list that starts again keeps its start.
TEST(BulletLetters, AnItemIsSpelledWithTheNumberThatThePageShowsIt) {
  const ScopedNodeOwner nodes;
  const _LS_BULLETS lettered{.type = L_BULT_CAPLETTER, .afterFormatStr = u".", .origRect = {100, 100, 120, 120}};
  struct Case {
    int32_t restartAbove;  // 0: no item above
    int32_t restartHere;
    const char16_t* expected;
  };
  for (const auto& [restartAbove, restartHere, expected] :
       std::initializer_list<Case>{{13, 0, u"N.sunt |"}, {0, 0, u"A.sunt |"}, {13, 3, u"C.sunt |"}}) {
    const Ref<NupaLogPage> page = MakeNode<NupaLogPage>();
    if (restartAbove != 0) {
      const Ref<NupaLPara> above = CreateChildNode<NupaLPara>(*CreateChildNode<NupaLArea>(*page));
      above->m_Range = {0, 4};
      above->m_Format.bullets = lettered;
      above->m_Format.bullets.restart = restartAbove;
    }
    const Ref<NupaLArea> oldArea = CreateChildNode<NupaLArea>(*page);
    oldArea->m_Range = {4, 9};
    const Ref<NupaLPara> item = CreateChildNode<NupaLPara>(*oldArea);
    item->m_Range = {4, 9};
    item->m_Format.bullets = lettered;
    item->m_Format.bullets.restart = restartHere;
    const Ref<NupaLArea> newArea = NewAreaOverAll();
    newArea->m_letterArray = Typed({{{130, 100}, u"sunt_|"}});

    InsertBulletLetters(*oldArea, *newArea, {0, 1, 2, 3, 4});
    EXPECT_EQ(Read(newArea->m_letterArray), expected) << restartAbove << " " << restartHere;
  }
}

TEST(KernelLetters, OnlyABoldFontMakesBoldLettersAndTheFontsStayAsTheyAre) {
  const ScopedNodeOwner nodes;
  PFontMap fonts;
  for (const uint8_t boldness : {0, 200}) {
    const Ref<NupaPFont> font = MakeNode<NupaPFont>();
    font->m_pFont.boldness = boldness;
    font->m_pFont.slant = NupaPFont::kItalicSlant;
    font->m_pFont.highLetterSize = 240;
    fonts.emplace(boldness == 0 ? 1 : 2, font);
  }
  LetterArray letters = Typed({{{100, 100}, u"ab\tc"}});
  letters[0].pFontLocalId = 1;
  letters[1].pFontLocalId = 2;
  letters[2].l = letters[2].t = letters[2].r = letters[2].b = 0;  // a tab without a box is left out
  letters[3].pFontLocalId = 3;                                    // a font that the page does not have

  CLetterCont kernel;
  AttachKernelLetters(letters, fonts, {1440, 1440}, kernel);
  const std::span<const LETTER> records = kernel.GetText();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].fontFlags, LETTER::kItalic);
  EXPECT_EQ(records[1].fontFlags, LETTER::kItalic | LETTER::kBold);
  EXPECT_EQ(records[2].fontFlags, 0);
  EXPECT_EQ(records[1].pointSize, 12.0f);
  EXPECT_EQ(fonts.at(1)->m_pFont.boldness, 0);
  EXPECT_EQ(fonts.at(2)->m_pFont.boldness, 200);
}

}  // namespace
