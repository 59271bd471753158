#include <gmock/gmock.h>

#include <random>

#include "Tokenizer/BulletFinder.h"
#include "Tokenizer/CurrencyFinder.h"
#include "Tokenizer/DateFinder.h"
#include "Tokenizer/DateNames.h"
#include "Tokenizer/RomanNumerals.h"
#include "Tokenizer/Tokenizer.h"
#include "Tokenizer/UrlFinder.h"
#include "dibrel/Strings.h"

namespace {

using testing::ElementsAre;

// "¬" is an ignored cell and "¦" a boundary.
std::vector<TokenCell> CellsOf(std::u16string_view text) {
  std::vector<TokenCell> cells;
  for (const char16_t c : text) {
    cells.push_back({c, c == u'¬' ? TokenCell::kIgnored : c == u'¦' ? TokenCell::kBoundary : uint8_t{0}});
  }
  return cells;
}

// The tokens of a text, found with the default formats unless the test has set its own.
struct Found {
  Found(std::u16string_view marked, const std::vector<const CToken*>& prototypes, bool keepOverlaps = false) {
    std::u16string text(marked);
    std::erase_if(text, [](char16_t c) { return c == u'<' || c == u'>'; });
    std::vector<TokenCell> cells = CellsOf(text);
    EXPECT_EQ(Tokenize(cells, prototypes, tokens, keepOverlaps), RECERR::Ok);
    for (std::size_t i = 0; i <= text.size(); ++i) {
      for (const auto& token : tokens) outline.append(token->end == static_cast<int32_t>(i), u'>');
      for (const auto& token : tokens) outline.append(token->first == static_cast<int32_t>(i), u'<');
      if (i < text.size()) outline += text[i];
    }
    EXPECT_EQ(Utf8Str(outline), Utf8Str(marked));
  }

  template <class Token>
  const Token& At(std::size_t index) const {
    return dynamic_cast<const Token&>(*tokens.at(index));
  }

  TokenList tokens;
  std::u16string outline;
};

// Checks that the tokens are those that "<" and ">" mark, and gives the first.
template <class Token>
Token FindMarked(std::u16string_view marked) {
  const Token prototype;
  const Found found(marked, {&prototype});
  return found.tokens.empty() ? prototype : found.At<Token>(0);
}

class Tokenizer : public testing::Test {
 protected:
  Tokenizer() { ResetTokenFormats(); }
  ~Tokenizer() override { ResetTokenFormats(); }
};

TEST_F(Tokenizer, FindsUrls) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"see <www.example.com> now", u"http://www.example.com"},
      {u"<joe@example.com> ", u"mailto:joe@example.com"},
      {u"<joe:secret@example.com> ", u"ftp://joe:secret@example.com"},
      {u"<ftp.example.org>, too", u"ftp://ftp.example.org"},
      {u"<HTTP://Example.com/A/b.html>. Next", u"http://Example.com/A/b.html"},
      {u"<https://intranet> x", u"https://intranet"},
      {u"(<http://example.com/a /b>", u"http://example.com/a/b"},
      {u"<http://example.com:8080> ", u"http://example.com:8080"},
      {u"<www. example .com> ", u"http://www.example.com"},
      {u"<www.exam¬ple.com>¦", u"http://www.example.com"},
      {u"<example.com>. The end", u"http://example.com"},
      {u"<example.com>.Then more", u"http://example.com"},
      {u"<example.hu> ", u"http://example.hu"},
      {u"<EXAMPLE.HU> ", u"http://EXAMPLE.HU"},
      {u"<E-mail: joe@home .net> now", u"mailto:joe@home .net"},
      {u"<news:comp.lang> x", u"news:comp.lang"},
      {u"<snews://host/group> x", u"snews://host/group"},
      {u"<nntp://host/group/12>a", u"nntp://host/group/12"},
      {u"<wais://host/base?word>/x", u"wais://host/base?word"},
      {u"<telnet://host> x", u"telnet://host"},
      {u"<\\\\server\\share\\file> x", u"\\\\server\\share\\file"},
      {u"in <c:\\docs\\a.txt> now", u"c:\\docs\\a.txt"},
  };
  for (const auto& [text, url] : cases) EXPECT_EQ(Utf8Str(FindMarked<CURLToken>(text).m_url), Utf8Str(url));
}

TEST_F(Tokenizer, TakesOtherDottedWordsForNoUrl) {
  for (const std::u16string_view text :
       {u"www.example.com", u"first.second ", u"Hello.hu ", u"example.Hu ", u"example.HU ", u"we are done. it is ",
        u"http://word.lt ", u"http://a.b.c.d.e ", u"http://host:65536 ", u"http://host/ ", u"telnet://host/path ",
        u"mail: nobody ", u"abc:\\docs ", u" c:\\docs/a ", u"@", u".", u"mailto:", u"news:/"}) {
    FindMarked<CURLToken>(text);
  }
}

// User information behind the scheme's space with nothing after its "@" leaves no label end in the body: no URL.
// Behind a word that did end, the URL still ends there.
TEST_F(Tokenizer, UserInformationWithoutAHostIsNoUrl) {
  for (const std::u16string_view text : {u"http:// 1:@.", u"see http:// 1:@/", u"ftp:// a@:"}) {
    FindMarked<CURLToken>(text);
  }
  EXPECT_EQ(Utf8Str(FindMarked<CURLToken>(u"<http://x>.@.").m_url), "http://x.");
  EXPECT_EQ(Utf8Str(FindMarked<CURLToken>(u"<http://x.:@host> now").m_url), "http://x.:@host");
}

TEST_F(Tokenizer, FindsNumbers) {
  const std::pair<std::u16string_view, double> cases[] = {
      {u"<12>", 12},       {u"<12.5> m", 12.5},   {u"<123,456>", 123456}, {u"<12,34,567>", 1234567},
      {u"<1,234>", 1.234}, {u"<1>,<234,567>", 1}, {u"<1>.<5>.", 1},       {u"<(15)>", -15},
      {u"(<15>", 15},      {u"<15->", -15},       {u"<15 ->", -15},       {u"<15> <- 3>", 15},
      {u"<-15>", 15},      {u"<10><-15>", 10},    {u"<1¬2>", 12},         {u"<1.2¬5>", 1.25},
      {u"<1>¦<2>", 1},     {u"<-1>.<5>.", 1},     {u"<-2>.<3.4>", 2},     {u"<-123>,<456>,", 123},
  };
  for (const auto& [text, value] : cases) {
    ResetTokenFormats();
    EXPECT_DOUBLE_EQ(FindMarked<CNumberToken>(text).m_value, value) << Utf8Str(text);
  }
}

TEST_F(Tokenizer, ANumberReportsTheFormThatWasSeenLast) {
  EXPECT_EQ(FindMarked<CNumberToken>(u"<7>").m_decimalSeparator, u'.');
  EXPECT_EQ(FindMarked<CNumberToken>(u"<1,25>").m_fractionDigits, 2);
  FindMarked<CNumberToken>(u"<123;456->");

  const auto plain = FindMarked<CNumberToken>(u"<7>");
  EXPECT_EQ(plain.m_decimalSeparator, u',');
  EXPECT_EQ(plain.m_groupSeparator, u';');
  EXPECT_EQ(plain.m_groupStyle, GroupStyle::Threes);
  EXPECT_EQ(plain.m_signKind, SignKind::Trailing);

  CNumberFinder::SetFormats({.learn = false});
  FindMarked<CNumberToken>(u"<1.5>");
  EXPECT_EQ(FindMarked<CNumberToken>(u"<7>").m_decimalSeparator, u',');
}

TEST_F(Tokenizer, WithoutSignCharactersNumbersAreReadUnsigned) {
  CNumberFinder::SetFormats({.signCharacters = std::vector<char16_t>{}});
  const std::pair<std::u16string_view, double> cases[] = {
      {u"<12>", 12}, {u"<1.5> ", 1.5}, {u"(<15>)", 15}, {u"-<5>", 5}, {u"<15>- ", 15}};
  for (const auto& [text, value] : cases)
    EXPECT_DOUBLE_EQ(FindMarked<CNumberToken>(text).m_value, value) << Utf8Str(text);
}

TEST_F(Tokenizer, AFirstGroupThatNoAllowedStyleFitsReadsUngrouped) {
  const std::tuple<std::vector<GroupStyle>, std::u16string_view, double> cases[] = {
      {{GroupStyle::None, GroupStyle::Threes}, u"<12>", 12},
      {{GroupStyle::None, GroupStyle::Threes}, u"<12.5> ", 12.5},
      {{GroupStyle::None, GroupStyle::Threes}, u"<123,456>", 123456},
      {{GroupStyle::None, GroupStyle::Threes}, u"<12>,<34,567>", 12},
      {{GroupStyle::Twos}, u"<123>", 123},
      {{GroupStyle::Twos}, u"<123.5> ", 123.5},
      {{GroupStyle::Twos}, u"<123,45>", 123.45},
  };
  for (const auto& [styles, text, value] : cases) {
    ResetTokenFormats();
    CNumberFinder::SetFormats({.groupStyles = styles});
    EXPECT_DOUBLE_EQ(FindMarked<CNumberToken>(text).m_value, value) << Utf8Str(text);
  }
}

TEST_F(Tokenizer, FindsAmountsOfMoney) {
  const std::tuple<std::u16string_view, double, std::u16string_view> cases[] = {
      {u"<$100>", 100, u"$"}, {u"a <100 ft>", 100, u"FT"}, {u"<€ 12.5> each", 12.5, u"€"},
      {u"<5- $>", -5, u"$"},  {u"<-5 $>", 5, u"$"},        {u"no $ here", 0, u""},
  };
  for (const auto& [text, value, word] : cases) {
    const auto amount = FindMarked<CCurrencyToken>(text);
    EXPECT_DOUBLE_EQ(amount.m_value, value) << Utf8Str(text);
    EXPECT_EQ(Utf8Str(amount.m_currencyWord), Utf8Str(word));
  }
}

TEST_F(Tokenizer, FindsTheLongestValidDate) {
  for (const std::u16string_view text :
       {u"on <12/25/2001>.", u"<2/29/2004>", u"<2/29/2000>", u"<2/29>/1900", u"<2/29>/01", u"4/31/2001", u"05/7/2001",
        u"25.12.2001", u"<12.25.01>", u"12.25.2001X", u"<13:15> PM", u"<1:15 pm>", u"0/15/2001", u"12/0/2001",
        u"0-Dec-2001", u"1/257", u"<12/2¬5/2001>", u"<1/2> <3/4>", u"<May 2001>"}) {
    FindMarked<CDateToken>(text);
  }

  const auto abbreviated = FindMarked<CDateToken>(u"<25-Dec-2001>");
  EXPECT_EQ(abbreviated.m_flags, DATE_YEAR | DATE_MONTH | DATE_DAY);
  EXPECT_THAT((std::array{abbreviated.m_year, abbreviated.m_month, abbreviated.m_day}), ElementsAre(2001, 12, 25));
  EXPECT_EQ(FindMarked<CDateToken>(u"<Tuesday, December 25, 2001>").m_weekday, 1);
  const auto timed = FindMarked<CDateToken>(u"<12/25/01 1:15 PM>");
  EXPECT_THAT((std::array{timed.m_year, timed.m_hour, timed.m_minute, timed.m_ampm}), ElementsAre(1, 1, 15, 1));
}

TEST_F(Tokenizer, TheDateFormatThatMatchedLastIsTriedFirst) {
  EXPECT_EQ(FindMarked<CDateToken>(u"<12.25.2001> ").m_format.parts.front().kind, DP_MONTH);
  FindMarked<CDateToken>(u"<01.25.2001> ");
  EXPECT_EQ(FindMarked<CDateToken>(u"<12.25.2001> ").m_format.parts.front().kind, DP_MONTH2);
}

TEST_F(Tokenizer, ReadsDatesInFormatsOfTheCaller) {
  const DateFormat hungarian{{{DP_YEAR4, u". "}, {DP_MONTH_NAME, u" "}, {DP_DAY, u""}}, &g_hungarianDateNames};
  g_dateFinder.SetDateFormats(std::nullopt, {{hungarian}});
  EXPECT_EQ(FindMarked<CDateToken>(u"<2001. október 23>., 12/25/2001").m_month, 10);
  EXPECT_TRUE(DateFormatLess()({hungarian.parts, &g_englishDateNames}, hungarian));
  EXPECT_TRUE(DateFormatLess()(hungarian, {hungarian.parts, nullptr}));
}

TEST_F(Tokenizer, FindsBullets) {
  for (const std::u16string_view text : {u"<12> a", u"12. ", u"<1.2.3.4>.5", u"<1¬2> "}) FindMarked<CBulletToken>(text);
  const auto nested = FindMarked<CBulletToken>(u"<3.14> ").m_bulletParts;
  ASSERT_EQ(nested.size(), 4U);
  EXPECT_EQ(nested[0].character, 3);
  EXPECT_EQ(nested[2].character, 14);

  g_bulletFinder.SetFormats(
      {{{.kind = BulletPartKind::LowerLetters, .suffix = u")"}, {.kind = BulletPartKind::UpperRoman, .suffix = u"."}}});
  EXPECT_EQ(FindMarked<CBulletToken>(u"<bb>)").m_bulletParts.at(0).character, 28);
  EXPECT_EQ(FindMarked<CBulletToken>(u"<XIV>.").m_bulletParts.at(0).character, 14);
  FindMarked<CBulletToken>(u"BB) xiv.");
}

TEST_F(Tokenizer, EarlierPrototypesWinOverlapsAndKindsOrderTokens) {
  const CDateToken date;
  const CNumberToken number;
  Found(u"<1>/<2> <5>", {&number, &date});
  Found(u"<<1>/<2>> <5>", {&date, &number}, true);

  const Found found(u"<1/2> <10> <2.5> <10>", {&date, &number});
  const TokenList& tokens = found.tokens;
  ASSERT_EQ(tokens.size(), 4U);
  EXPECT_TRUE(tokens[2]->Less(*tokens[1]));
  EXPECT_TRUE(tokens[1]->Equals(*tokens[3]));
  EXPECT_TRUE(tokens[0]->Equals(*tokens[0]->Clone()));
  EXPECT_FALSE(tokens[0]->Equals(*tokens[1]));
  EXPECT_NE(tokens[0]->Less(*tokens[1]), tokens[1]->Less(*tokens[0]));
}

TEST_F(Tokenizer, AddressesCompareByTheirTextAndThenByKind) {
  CURLToken here, there, other;
  here.first = 0, here.end = 5, there.first = 10, there.end = 15, other.first = 0, other.end = 5;
  here.m_url = there.m_url = u"http://b";
  other.m_url = u"http://a";
  const CNumberToken number;

  EXPECT_TRUE(here.Equals(there));
  EXPECT_FALSE(here.Less(there) || there.Less(here));
  EXPECT_TRUE(other.Less(here));
  EXPECT_FALSE(here.Equals(number));
  EXPECT_NE(here.Less(number), number.Less(here));
  EXPECT_EQ(here.Less(number), other.Less(number));
}

TEST_F(Tokenizer, ANegativeLengthFails) {
  TokenCell cell;
  TokenList tokens;
  EXPECT_EQ(Tokenize(&cell, 0, {}, tokens, 1, false), RECERR::FormatterFailed);
}

TEST_F(Tokenizer, RandomTextsEndWithTokensInsideThemAndTheirFlagsRestored) {
  const std::u16string_view pieces[] = {u"1",   u"23",      u"456",   u"-",     u".",   u",", u";",   u"(",  u")",
                                        u" ",   u"/",       u"\\",    u":",     u"@",   u"$", u"com", u"it", u"a",
                                        u"www", u"http://", u"mail:", u"news:", u"May", u"¬", u"¦"};
  const CURLToken url;
  const CDateToken date;
  const CCurrencyToken amount;
  const CNumberToken number;
  const CBulletToken bullet;
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    std::u16string text;
    for (auto count = random() % 12; count > 0; --count) text += pieces[random() % std::size(pieces)];
    std::vector<TokenCell> cells = CellsOf(text);
    TokenList tokens;
    ASSERT_EQ(Tokenize(cells, {&url, &date, &amount, &number, &bullet}, tokens, true), RECERR::Ok);
    for (const auto& token : tokens) {
      ASSERT_TRUE(0 <= token->first && token->first < token->end && token->end <= std::ssize(text)) << Utf8Str(text);
    }
    ASSERT_TRUE(std::ranges::equal(cells, CellsOf(text), {}, &TokenCell::flags, &TokenCell::flags)) << Utf8Str(text);
  }
}

TEST(RomanNumerals, WritesAndReadsThem) {
  const std::pair<uint32_t, const char*> written[] = {{0, ""},
                                                      {4, "iv"},
                                                      {1994, "mcmxciv"},
                                                      {9000, "mx_"},
                                                      {12345, "x_mmcccxlv"},
                                                      {3999999, "m_m_m_c_m_x_c_mx_cmxcix"}};
  for (const auto& [number, numeral] : written) EXPECT_EQ(IntegerToRoman(number), numeral);
  EXPECT_EQ(IntegerToRoman(4000000), std::nullopt);

  const std::tuple<const char*, int, int> read[] = {
      {"MCMXCIV", 1994, 1994}, {"xlv", 45, 45}, {"IIX", 10, 8}, {"VX", 5, 0},
      {"IC", 99, 0},           {"ABC", 100, 0}, {"", 0, 0}};
  for (const auto& [numeral, lenient, strict] : read) {
    EXPECT_EQ(RomanToInteger(numeral), lenient) << numeral;
    EXPECT_EQ(ParseRomanStrict(numeral), strict) << numeral;
  }
}

}  // namespace
