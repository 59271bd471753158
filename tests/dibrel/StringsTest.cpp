#include <charconv>
#include <cmath>

#include "dibrel/Format.h"
#include "dibrel/Result.h"
#include "dibrel/Strings.h"

namespace {

using testing::ElementsAre;

TEST(Strings, ConvertsEveryLengthOfUtf8BothWays) {
  const std::string utf8 = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  const std::u16string utf16 = u"a\u00e9\u20ac\U0001f600";
  EXPECT_EQ(Utf8toUtf16(utf8), utf16);
  EXPECT_EQ(Utf8Str(utf16), utf8);
}

TEST(Strings, ReplacesMalformedSequencesAndKeepsWhatFollows) {
  for (const char* bad : {"\x80", "\xff", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    EXPECT_EQ(Utf8toUtf16(std::string(bad) + "x"), u"\ufffdx");
  }
  EXPECT_EQ(Utf8Str(std::u16string{0xd800, u'x', 0xdc00}), "\xef\xbf\xbdx\xef\xbf\xbd");
}

TEST(Strings, SplitsWithoutEmptyPieces) {
  EXPECT_THAT(SplitAtAny(",a, ;bc|", ", ;|"), ElementsAre("a", "bc"));
  EXPECT_THAT(SplitAtAny("", ","), ElementsAre());
}

TEST(Strings, ParsesWholeNumbersOnly) {
  EXPECT_EQ(TextToInt("-12"), -12);
  EXPECT_EQ(TextToInt("0xffffffff"), -1);
  for (const char* bad : {"", "12x", "1.5", "2147483648", "0x"}) EXPECT_EQ(TextToInt(bad), std::nullopt) << bad;
  EXPECT_EQ(TextToDouble("0.25"), 0.25);
  EXPECT_EQ(TextToDouble("nan"), std::nullopt);
}

TEST(Strings, ReadsWholeNumbersAsTheGeneralParserDoes) {
  for (const char* text : {"0", "-0", "007", "-42", "123456789012345", "-999999999999999", "1234567890123456",
                           "9007199254740993", "1e3", "12.0"}) {
    double expected = 0;
    const std::string_view view = text;
    std::from_chars(view.data(), view.data() + view.size(), expected);
    const std::optional<double> read = TextToDouble(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, expected) << text;
    EXPECT_EQ(std::signbit(*read), std::signbit(expected)) << text;
  }
  for (const char* bad : {"", "-", "+1", "1-", " 1", "1 ", "--1"}) EXPECT_EQ(TextToDouble(bad), std::nullopt) << bad;
}

TEST(Strings, TrimsBlanksTabsAndLineEndsOnly) {
  EXPECT_EQ(Trimmed(" \t a b\r\n"), "a b");
  EXPECT_EQ(Trimmed(" \n "), "");
  EXPECT_EQ(Trimmed("\va\f"), "\va\f");
}

TEST(Format, WritesNumbersAsPrintfDoes) {
  EXPECT_EQ(StrFormat("%d|%5d|%-4d|%04d|%.2d|%+d", -7, 42, 1, 7, 3, 5), "-7|   42|1   |0007|03|+5");
  EXPECT_EQ(StrFormat("%u|%08x|%#06x|%X", -1, RECERR::StoreError, 0x2a, 255), "4294967295|8004da06|0x002a|FF");
  EXPECT_EQ(StrFormat("%ld|%llu", int64_t{-5000000000}, ~uint64_t{0}), "-5000000000|18446744073709551615");
  EXPECT_EQ(StrFormat("%.2f|%f|%6.1f|%06.1f|%.0f%%", 3.14159, 0.5f, 2.0, -2.0, 7), "3.14|0.500000|   2.0|-002.0|7%");
}

TEST(Format, WritesWideTextAsUtf8AndCountsItInCharacters) {
  EXPECT_EQ(
      StrFormat("%S|%.2S|%4S|%C|%lc|%c", u"\u00e9t\u00e9", u"\u00e9t\u00e9", u"\u00e9", u'\u20ac', u'\u00e9', 'x'),
      "\u00e9t\u00e9|\u00e9t|   \u00e9|\u20ac|\u00e9|x");
  EXPECT_EQ(WideFormat("%S %d", std::u16string(u"Heading"), 2), u"Heading 2");
}

TEST(Format, SurvivesArgumentsThatDoNotMatch) {
  EXPECT_EQ(StrFormat("[%s] %s %d %s", static_cast<const char*>(nullptr), 12, "text"), "[] 12 text %s");
  EXPECT_EQ(StrFormat("%n 100%", 1), "%n 100%");
}

}  // namespace
