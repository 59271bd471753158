// The rules of heading detection, on infos that are filled by hand.
#include <gmock/gmock.h>

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/headings/ConsolidateHeadings.h"
#include "DFormat/headings/FilterHeadingGroups.h"
#include "dibrel/Strings.h"

namespace {

using Kind = HeadingNumberKind;
using testing::ElementsAre;

// Between runs of equal length the one in front wins: "42.12 Section 12.2. " gives 42 and 12. "C.
// Costs" is 100, but "C Costs" has no number, and 99999999999 does not fit an int32_t and gives
// none either.
TEST(HeadingNumber, IsTheLongerRunOfNumbersAtEitherEnd) {
  const struct {
    const char16_t* text;
    std::vector<int32_t> values;
    // These defaults are also what a number holds after a failed parse, so the cases without a
    // number give only the text and an empty vector.
    Kind kind = Kind::None;
    char16_t separator = u' ';
    bool atEnd = false;
    // Lets a doubtful L be read as I: "XL" is then 11 instead of 40, while "XL." stays 40. "IIL"
    // is 3 even without it.
    bool allowLToI = false;
  } cases[] = {
      {u"1. fejezet", {1}, Kind::Arabic, u'.'},
      {u"12, XIII. 93457 XII", {12, 13, 93457, 12}, Kind::Other, 0},
      {u"Part I", {1}, Kind::UpperRoman, 0, true},
      {u"42.12 Section 12.2. ", {42, 12}, Kind::Arabic},
      {u"ML12 12XI 12.33", {12, 33}, Kind::Arabic, u'.', true},
      {u"xxx yyy", {30}, Kind::LowerRoman},
      {u"C. Costs", {100}, Kind::UpperRoman, u'.'},
      {u"IIL Misread", {3}, Kind::UpperRoman},
      {u"XL Doubtful", {40}, Kind::UpperRoman},
      {u"XL Doubtful", {11}, Kind::UpperRoman, u' ', false, true},
      {u"XL. Certain", {40}, Kind::UpperRoman, u'.', false, true},
      {u"010 Zeros", {10}, Kind::Arabic},
      {u"C Costs", {}},
      {u"Only 3 inside", {}},
      {u"99999999999 Too large", {}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(Utf8Str(expected.text));
    CHDNumber number;
    EXPECT_EQ(number.Parse(expected.text, expected.allowLToI), !expected.values.empty());
    EXPECT_EQ(number.m_values, expected.values);
    EXPECT_EQ(number.m_kind, expected.kind);
    EXPECT_EQ(number.m_separator, expected.separator);
    EXPECT_EQ(number.m_atEnd, expected.atEnd);
  }
}

class HeadingRules : public testing::Test {
 protected:
  static constexpr BodyTextLook kBodyLook{20, 22, 24};

  HeadingRules() { DFStyleParams::Load(); }

  // Returns the stored info so that a test can change fields that have no parameter. The first
  // info of a page has index 0 and object number 2.
  CHDParaInfo& Add(uint16_t page, std::u16string text, int32_t size = 28, int32_t level = 1) {
    auto& objects = pages[page].m_objects;
    const auto index = static_cast<uint32_t>(objects.size());
    auto info = std::make_unique<CHDParaInfo>(LS_OBJID{1, page, index + 2}, L_OT_LGROUP, page, index);
    if (info->m_number.Parse(text, false)) info->m_numberLevel = static_cast<int32_t>(info->m_number.m_values.size());
    info->m_headingLevel = level;
    info->m_charFormat.fontSize = size;
    info->m_avgFontSize = static_cast<float>(size);
    // Must come before the move of the text below, which leaves the string with unspecified
    // content.
    info->m_charCount = static_cast<uint32_t>(text.size());
    info->m_text = std::move(text);
    // This pointer does not own the info. It stays valid when the page's vector grows, as only the
    // unique_ptr is moved and not the object.
    headings.push_back(info.get());
    objects.push_back(std::move(info));
    return *headings.back();
  }

  void Reset() {
    headings.clear();
    pages.clear();
  }

  template <class Field>
  std::vector<int32_t> Each(Field field) const {
    std::vector<int32_t> values;
    for (const CHDParaInfo* heading : headings) values.push_back(heading->*field);
    return values;
  }

  // Filters the member list itself, so a second call would start from what the first one left. A
  // "!" marks a title.
  std::vector<std::string> Survivors() {
    FilterHeadingGroups(headings, pages, true, kBodyLook);
    std::vector<std::string> texts;
    for (const CHDParaInfo* heading : headings)
      texts.push_back(Utf8Str(heading->m_text) + (heading->m_isTitle ? "!" : ""));
    return texts;
  }

  HDPageMap pages;
  HeadingList headings;
};

TEST_F(HeadingRules, NumbersEarnMeritByCountingUp) {
  // A pair that counts up by one gives both its members -2, so in 1, 2, 3 the middle one, a member
  // of two pairs, ends at -4. Such a row of three holds with either font flag, a row of two only
  // in the big font.
  const struct {
    std::vector<std::u16string> texts;  // one to a page
    std::vector<int32_t> demerits;
    bool holds;
    bool holdsInBigFont;
  } cases[] = {
      {{u"1 One", u"2 Two", u"3 Three"}, {-2, -4, -2}, true, true},
      {{u"1 One", u"2 Two"}, {-2, -2}, false, true},
      {{u"2.3 One", u"2.1 Two"}, {-1, -1}, false, false},
      {{u"3.4 One", u"2.1 Two"}, {2, 2}, false, false},
      {{u"4 One", u"4 Two"}, {1, 1}, false, false},
      {{u"1 One", u"11 Two"}, {0, 0}, false, false},
      {{u"1 One", u"2 Two", u"Three 3"}, {-2, -2, 1}, false, false},
      {{u"1 One", u"2 Two", u"III Three"}, {-2, -4, -1}, true, true},
      {{u"1 Alone"}, {0}, false, false},
  };
  for (const auto& [texts, demerits, holds, holdsInBigFont] : cases) {
    for (const bool bigFont : {false, true}) {
      SCOPED_TRACE(Utf8Str(texts.back()));
      Reset();
      for (const std::u16string& text : texts) Add(headings.size() + 1, text);
      EXPECT_EQ(CheckNumbering(headings, kBodyLook.nearSize, bigFont), bigFont ? holdsInBigFont : holds);
      // The font flag changes only the verdict, so both rounds expect the same demerits.
      EXPECT_EQ(Each(&CHDParaInfo::m_demerit), demerits);
    }
  }
}

TEST_F(HeadingRules, LevelsRankBySizeThenNumberThenEmphasis) {
  // The sizes 48 and 47 are close enough to share level 1. At size 21 the single number comes
  // next, then the double one, then bold, and plain text is last at level 5.
  Add(1, u"Plain", 21);
  Add(1, u"Bold", 21).m_charFormat.fontStyle = L_FS_BOLD;
  Add(1, u"2.1 Deep", 21);
  Add(1, u"2 Shallow", 21);
  Add(1, u"Large", 48);
  Add(2, u"Also large", 47);
  ConsolidateHeadings(headings, kBodyLook.nearSize, true);
  EXPECT_THAT(Each(&CHDParaInfo::m_headingLevel), ElementsAre(5, 4, 3, 2, 1, 1));
  EXPECT_EQ(headings[4]->FontSize(), 47) << "the longer text decides";
}

TEST_F(HeadingRules, ALevelThatCrowdsItsPagesIsDropped) {
  for (const int perPage : {2, 4}) {
    Reset();
    // With two lines on each of six pages all 12 stay; with four on each, all 24 go.
    for (int i = 0; i < 6 * perPage; ++i) Add(1 + i / perPage, u"Note");
    EXPECT_EQ(Survivors().size(), perPage == 2 ? 12U : 0U);
  }
}

TEST_F(HeadingRules, OrdinaryAndTooDeepLevelsAreDropped) {
  // Plain has the first size of kBodyLook and is dropped as ordinary. Fourth is larger but lies
  // one level deeper than Third, which is kept.
  const std::pair<const char16_t*, int32_t> levels[] = {{u"Top", 40}, {u"Plain", 20}, {u"Third", 30}, {u"Fourth", 28}};
  int32_t level = 0;
  for (const auto& [text, size] : levels) {
    ++level;
    // With its lines on two pages the top level cannot become a title.
    for (const uint16_t page : {1, 2}) Add(page, text, size, level);
  }
  EXPECT_THAT(Survivors(), ElementsAre("Top", "Top", "Third", "Third"));
}

TEST_F(HeadingRules, ATitleIsUniqueAndComesBeforeTheDeeperLevels) {
  const auto addSections = [this] {
    for (const uint16_t page : {2, 3}) Add(page, u"Sales", 28, 2);
  };
  Add(1, u"Annual", 48);
  Add(1, u"Report", 48);
  addSections();
  EXPECT_THAT(Survivors(), ElementsAre("Annual!", "Report!", "Sales", "Sales"));

  Reset();
  // The top level now stands on two pages, so neither line is a title, but both remain headings.
  Add(1, u"Annual", 48);
  Add(3, u"Report", 48);
  addSections();
  EXPECT_THAT(Survivors(), ElementsAre("Annual", "Report", "Sales", "Sales"));

  Reset();
  // The only line of the top level comes after the first section on page 2, so it is dropped and
  // not kept as a heading.
  Add(3, u"Too late", 48);
  addSections();
  EXPECT_THAT(Survivors(), ElementsAre("Sales", "Sales"));
}

TEST_F(HeadingRules, AContentsPageHasMoreThanAThirdOfSuchLines) {
  // Three lines among nine objects are exactly a third and pass; among eight they are more and are
  // rejected. The share is not the only condition, as 2 of 4 and 3 of 3 pass too.
  for (const auto& [objects, lines, rejected] : {std::tuple(4, 2, 0), {9, 3, 0}, {8, 3, 3}, {3, 3, 0}}) {
    Reset();
    for (int i = 0; i < objects; ++i) Add(1, i < lines ? u"Scope 12" : u"Words", 20, kHeadingCandidate);
    pages[1].FilterTOC();
    // Rejected lines stay in the list and are told apart only by their reason.
    EXPECT_EQ(std::ranges::count(headings, HDRejection::ContentsLine, &CHDParaInfo::m_reason), rejected) << objects;
  }
}

}  // namespace
