/*
 * Checks text search from the single matcher up to the exported calls that find, format and redact
 * hits. Most tests build a document from page text, open a Search on it and compare its hits as
 * strings of page, position and text, such as "0:2:cat". The handle and the hit record then go
 * into the calls that act on the hit, and the page is read again to see what changed. A record is
 * plain data that a test can alter, so many cases hand back one that no longer fits its page.
 */
#include <limits>
#include <random>

#include "dorvu/Paragraph.h"
#include "search/ApproxMatcher.h"
#include "search/FindPageText.h"
#include "search/SearchFixture.h"
#include "support/LogCapture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

// The document has a single page, so the strings of all hits begin with page 0.
std::vector<std::string> HitsIn(std::string_view text, const std::vector<std::u16string>& patterns, int options = 0) {
  TestDocument document;
  document.Add(PageWith(text));
  return Search(document.Storage(), patterns, options).Hits();
}

TEST(FindText, WalksThePagesInBothDirections) {
  TestDocument document;
  document.Add(PageWith("A cat and a Cat sat"));
  document.Add(PageBuilder());
  document.Add(PageBuilder());
  document.Add(PageWith("No dog, one cat here"));

  // The position is that of the hit, not of its context: "e cat h" starts at 10, but the hit is
  // reported at 12. The two blank pages between are passed over.
  EXPECT_THAT(Search(document.Document(), {u"cat"}, 0, 2).Hits(),
              ElementsAre("0:2:A cat a", "0:12:a Cat s", "3:12:e cat h"));
  EXPECT_THAT(Search(document.Storage(), {u"cat"}, FindBackward).Hits(),
              ElementsAre("3:12:cat", "0:12:Cat", "0:2:cat"));
  EXPECT_THAT(Search(document.Storage(), {u"Cat"}, FindMatchCase).Hits(), ElementsAre("0:12:Cat"));

  // Opens on "sat" at position 16 of page 0, the first hit. Going backward finds nothing and ends
  // the search for good: the forward call fails as well, although "dog" is still ahead on page 3.
  Search search(document.Storage(), {u"dog", u"sat"});
  EXPECT_EQ(DFFindTextNext(search.handle, &search.hit, true), RECERR::NoMoreHits);
  EXPECT_EQ(DFFindTextNext(search.handle, &search.hit, false), RECERR::NoMoreHits);
}

TEST(FindText, MatchesByItsOptions) {
  EXPECT_THAT(HitsIn("concatenate (cat)", {u"cat"}, FindWholeWord), ElementsAre("0:13:cat"));
  EXPECT_THAT(HitsIn("cat", {u"cat"}, FindWholeWord), ElementsAre("0:0:cat"));
  // A redaction's bars are a symbol, not punctuation: what is left of a word that was redacted in part is no word.
  EXPECT_THAT(HitsIn("|||ldren ldren ldren|", {u"ldren"}, FindWholeWord), ElementsAre("0:9:ldren"));
  // A hyphen inside a word is skipped in the comparison but belongs to the hit, whose text is
  // longer than the pattern.
  EXPECT_THAT(HitsIn("an inter-national", {u"international"}), ElementsAre("0:3:inter-national"));
  EXPECT_THAT(HitsIn("an inter-national", {u"international"}, FindBackward), ElementsAre("0:3:inter-national"));
  // The second 1 breaks the match begun at the first, and must itself begin a new one.
  EXPECT_THAT(HitsIn("1123", {u"123"}), ElementsAre("0:1:123"));
  EXPECT_THAT(HitsIn("bc-xa", {u"abc"}), IsEmpty());
  // One letter yields one hit at most: "ab" ends at b, while "abc" and "bc" both end at c, where
  // only "abc" is reported.
  EXPECT_THAT(HitsIn("abc", {u"ab", u"abc", u"bc"}), ElementsAre("0:0:ab", "0:0:abc"));
  EXPECT_THAT(HitsIn("Tea", {u""}), IsEmpty());

  EXPECT_THAT(HitsIn("horse, hirse, horsse, hrse, house", {u"horse"}), ElementsAre("0:0:horse"));
  // The matcher accepts a word that is one letter off by substitution, an extra letter or a
  // missing one. IsSupersetOf leaves open which further hits are reported.
  EXPECT_THAT(HitsIn("hirse, horxse, hrse, HÖRSE, hose", {u"horse"}, FindApproximate | FindWholeWord),
              testing::IsSupersetOf({"0:0:hirse", "0:7:horxse", "0:15:hrse", "0:21:HÖRSE"}));
}

// What one matcher reports at the last letter of a text, in the order in which the text is fed.
TEST(FindText, TheMatcherTellsHowAPatternEndsAtALetter) {
  using enum CApproxMatcher::Result;
  for (const auto& [pattern, text, expected] : {std::tuple{u"abc", u"abc", Exact},
                                                {u"abc", u"abd", Substituted},
                                                {u"abc", u"abxc", Extra},
                                                {u"abc", u"ac", Missing},
                                                {u"abc", u"xbc", Substituted},
                                                {u"123", u"1123", Exact},
                                                {u"aa", u"aaa", Exact},
                                                {u"abc", u"axyc", None}}) {
    const CApproxMatcher matcher(pattern);
    // The matcher is const and keeps no progress of its own; that lives in the states, which have
    // to be reset before the first letter is fed.
    CApproxMatcher::States states;
    matcher.ResetStates(states);
    CApproxMatcher::Result result = None;
    for (const char16_t letter : std::u16string_view(text)) result = matcher.Step(states, letter);
    EXPECT_EQ(result, expected) << Utf8Str(pattern) << " in " << Utf8Str(text);
  }

  // An exact hit of any pattern wins over approximate ones, which only an approximate search reports.
  for (const int options : {0, int{FindApproximate}}) {
    // "cut" stands first in the list and is one substitution away from the text, so a set that
    // took the first pattern to fit would report an approximate hit here.
    const CApproxMatcherSet matchers({u"cut", u"cat", u"cab"}, options);
    CApproxMatcherSet::States states;
    matchers.ResetStates(states);
    std::optional<CApproxMatcherSet::Match> match;
    for (const char16_t letter : std::u16string_view(u"CAT")) match = matchers.Feed(states, letter);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->length, 3);
    EXPECT_FALSE(match->approximate);
  }
  const CApproxMatcherSet approximate({u"horse"}, FindApproximate);
  CApproxMatcherSet::States states;
  approximate.ResetStates(states);
  std::optional<CApproxMatcherSet::Match> match;
  for (const char16_t letter : std::u16string_view(u"hÖrsse")) match = approximate.Feed(states, letter);
  ASSERT_TRUE(match.has_value());
  // The length is that of the text matched, 6 for "hÖrsse", not the 5 letters of the pattern.
  EXPECT_EQ(match->length, 6);
  EXPECT_TRUE(match->approximate);
}

TEST(FindText, ReportsAsMuchContextAsTheRecordHolds) {
  std::string text;
  while (text.size() < 600) text += "filler ";
  TestDocument document;
  document.Add(PageWith(text.substr(0, 300) + "needle " + text.substr(0, 300)));
  const Search search(document.Storage(), {u"needle"}, 0, 255);
  ASSERT_TRUE(search.HasHit());
  EXPECT_EQ(search.hit.hitOffset, 255);
  // The length counts the full context of 516 letters, but the text keeps only the first 255. With
  // 255 letters in front, the hit itself starts just beyond the text that is kept.
  EXPECT_EQ(search.hit.contextLength, 255 + 6 + 255);
  EXPECT_EQ(std::u16string_view(search.hit.text).size(), 255U);
  EXPECT_EQ(search.hit.approximate, 0U);
}

// A negative context is no error: the context then starts inside the hit, which the offset still finds.
TEST(FindText, ANegativeContextStartsInsideTheHit) {
  for (const int context : {-2, -1000, std::numeric_limits<int>::min()}) {
    TestDocument document;
    const FormattedPage page = document.Add(PageWith("Some needle here"));
    Search search(document.Storage(), {u"needle"}, 0, context);
    ASSERT_TRUE(search.HasHit()) << context;
    // This sum gives the start of the hit whatever the context. For -2 the context starts at 5 + 2
    // = 7 and has 6 - 4 = 2 letters, "ed", so the offset is -2.
    EXPECT_EQ(search.hit.contextStart + search.hit.hitOffset, 5);
    EXPECT_EQ(search.hit.hitLength, 6);
    if (context == -2) {
      EXPECT_EQ(search.hit.contextStart, 7);
      EXPECT_EQ(search.hit.contextLength, 2);
      EXPECT_EQ(std::u16string_view(search.hit.text), u"ed");
    } else {
      EXPECT_LT(search.hit.contextLength, 0);
      EXPECT_EQ(search.hit.text[0], 0);
    }
    // Redaction goes by offset and length and not by the text in the record, which is empty for
    // the larger negative contexts.
    ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
    EXPECT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(Some \|+ here)")));
  }
}

TEST(FindText, ALongPatternMustMatchToItsEnd) {
  std::string text;
  while (text.size() < 320) text += "word ";
  EXPECT_THAT(HitsIn(text + "end", {Utf8toUtf16(text + "end")}), testing::SizeIs(1));
  // The two patterns agree for 320 letters and differ in the next one, so a search that compared
  // only the beginning of a long pattern would report a hit here.
  EXPECT_THAT(HitsIn(text + "end", {Utf8toUtf16(text + "and")}), IsEmpty());
}

// The end of a paragraph stands between the parts of a word that a hyphen parts there, in the text that a search
// reads: no search finds the whole word, and a search for each part finds that part.
TEST(FindText, FindsTheWordThatTheEndOfAParagraphPartsOnlyByItsParts) {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 3000}).Paragraph("The prince of Machia-").Tight();
  page.Zone({1440, 3100, 10800, 5000}).Paragraph("vellus wrote it").Tight();
  TestDocument document;
  document.Add(page);
  // The first zone has its hyphen at 20 and the end of the paragraph at 21, so "vellus" starts at
  // 22. A hyphen alone would be skipped, as in "inter-national"; the end of the paragraph is not.
  EXPECT_THAT(Search(document.Storage(), {u"Machiavellus"}).Hits(), IsEmpty());
  EXPECT_THAT(Search(document.Storage(), {u"Machia", u"vellus"}, FindWholeWord).Hits(),
              ElementsAre("0:14:Machia", "0:22:vellus"));
}

TEST(FindText, FindsEveryOccurrenceThatAPlainSearchFinds) {
  // A fixed seed makes a failure repeatable. With only two letters, short patterns occur often and
  // overlap.
  std::mt19937 random(7);
  const auto randomText = [&](std::size_t length) {
    std::string text;
    while (text.size() < length) text += "ab"[random() % 2];
    return text;
  };
  for (int round = 0; round < 10; ++round) {
    const std::string text = randomText(60);
    TestDocument document;
    document.Add(PageWith(text));
    for (std::size_t length = 1; length <= 6; ++length) {
      const std::string pattern = randomText(length);
      std::vector<std::string> expected;
      // Moving on by one letter and not by the pattern's length counts overlapping occurrences,
      // which the search must report too: "aa" occurs twice in "aaa".
      for (auto at = text.find(pattern); at != text.npos; at = text.find(pattern, at + 1)) {
        expected.push_back("0:" + std::to_string(at) + ":" + pattern);
      }
      EXPECT_EQ(Search(document.Storage(), {Utf8toUtf16(pattern)}).Hits(), expected) << text;
      std::ranges::reverse(expected);
      EXPECT_EQ(Search(document.Storage(), {Utf8toUtf16(pattern)}, FindBackward).Hits(), expected) << text;
    }
  }
}

TEST(FindText, ThePageTextMapsPositionsToTheReadingOrderAndBack) {
  PageBuilder builder;
  builder.Text({6200, 2400, 10800, 9000}, "Right");
  builder.Text({1440, 2400, 5800, 9000}, "Left");
  const FormattedPage page = Format(builder);
  const CFindPageText text(page.Id());

  // The left column comes first in reading order although it was added second. Indexes follow this
  // order, while text positions follow the page's letter records, so the two need converting.
  EXPECT_EQ(text.LetterAt(0).charCode, u'L');
  for (int32_t index = 0; index < text.Count(); ++index) {
    ASSERT_EQ(text.TextPositionToIndex(text.IndexToTextPosition(index)), index);
  }
  // Position -1 stands for the last letter, just as it does when a search is opened at -1.
  EXPECT_EQ(&text.RecordAtTextPosition(-1), &text.LetterAt(text.Count() - 1));
  EXPECT_EQ(text.SplitIndexRange({0, text.Count()}).size(), page.Paragraphs().size());
  EXPECT_EQ(FindChildByNumber(page.Areas().at(0).id, L_OT_LPARA), page.Paragraph("Left").id);
}

TEST(FindText, AParagraphBeyondThePageLettersAddsNothing) {
  PageBuilder builder;
  builder.Text({6200, 2400, 10800, 9000}, "Right");
  builder.Text({1440, 2400, 5800, 9000}, "Left");
  const FormattedPage page = Format(builder);
  _LS_COUNTRANGE right;
  ASSERT_EQ(L_LPGetTextRegion(page.Paragraph("Right").id, &right), RECERR::Ok);
  // Moves the region of the left paragraph far past the page's letters. It must be left out whole,
  // so that the text starts with the R of the other column and splits into one range only.
  ASSERT_EQ(L_LPSetTextRegion(page.Paragraph("Left").id, {100000, 100004}), RECERR::Ok);

  const CFindPageText text(page.Id());
  // The upper end of a region is exclusive, so the difference is the number of letters.
  EXPECT_EQ(text.Count(), right.high - right.low);
  EXPECT_EQ(text.LetterAt(0).charCode, u'R');
  const TextRanges ranges = text.SplitIndexRange({0, text.Count()});
  ASSERT_EQ(ranges.size(), 1U);
  EXPECT_EQ(ranges[0].low, right.low);
  EXPECT_EQ(ranges[0].high, right.high);
}

TEST(FindText, FormatsAHitAndTakesThatBack) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("Some marked words"));
  const Search search(document.Storage(), {u"marked"});

  EXPECT_EQ(DFProcessText(search.handle, &search.hit, FTA_Highlight, true), RECERR::Ok);
  // The storage id is accepted in place of the search handle, and the new format is added to the
  // highlight instead of replacing it.
  EXPECT_EQ(DFProcessText(document.Storage(), &search.hit, FTA_StrikeThrough, true), RECERR::Ok);
  EXPECT_EQ(page.RunWith("marked").text, "marked");
  EXPECT_EQ(page.RunWith("marked").format.backgroundColor, 0x0000FFFFU);
  EXPECT_EQ(page.RunWith("marked").format.strikeThrough, L_ST_SINGLE);
  // The value 3 is answered with Ok and leaves the highlight as it was.
  EXPECT_EQ(DFProcessText(search.handle, &search.hit, static_cast<FindTextAction>(3), true), RECERR::Ok);
  EXPECT_EQ(page.RunWith("marked").format.backgroundColor, 0x0000FFFFU);
  DFProcessText(search.handle, &search.hit, FTA_Highlight, false);
  EXPECT_EQ(page.RunWith("marked").format.backgroundColor, L_C_DefBackground);

  DFProcessText(search.handle, &search.hit, FTA_MarkForRedaction, true);
  DFProcessText(search.handle, &search.hit, FTA_MarkForRedaction, false);
  // The mark was taken back, so there is nothing to carry out: the word can still be read and has
  // the default background.
  EXPECT_EQ(DFExecuteRedaction(document.Storage(), -1), RECERR::Ok);
  EXPECT_EQ(page.RunWith("marked").format.backgroundColor, L_C_DefBackground);
}

TEST(FindText, AHitFromAnOlderPageKeepsTheLettersThatItStillCovers) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("Some marked words"));
  const Search search(document.Storage(), {u"words"});
  _FoundText past = search.hit;
  // The word starts at 12 and the page has 17 letters, so 99 reaches far beyond the end. The calls
  // cut the range to the five letters there and do not refuse it.
  past.hitLength = 99;
  _FoundText reversed = search.hit;
  // A negative length covers no letters: both calls below answer Ok and change nothing.
  reversed.hitLength = -3;

  EXPECT_EQ(DFProcessText(search.handle, &past, FTA_Highlight, true), RECERR::Ok);
  EXPECT_EQ(page.RunWith("words").format.backgroundColor, 0x0000FFFFU);
  EXPECT_EQ(DFProcessText(search.handle, &reversed, FTA_StrikeThrough, true), RECERR::Ok);
  EXPECT_EQ(DFRedactText(search.handle, &reversed), RECERR::Ok);
  EXPECT_THAT(page.Texts(), ElementsAre("Some marked words"));
  EXPECT_NE(page.RunWith("words").format.strikeThrough, L_ST_SINGLE);

  EXPECT_EQ(DFRedactText(search.handle, &past), RECERR::Ok);
  ASSERT_THAT(page.Texts(), ElementsAre(testing::StartsWith("Some marked ")));
  EXPECT_THAT(page.Texts()[0], testing::Not(testing::HasSubstr("words")));
}

TEST(FindText, OpensAtTheEdgesOfAnEmptyPageAndWithoutPatterns) {
  TestDocument document;
  document.Add(PageBuilder());
  const char16_t* patterns[] = {u"words", nullptr};
  _FoundText hit;
  for (const auto& [pageIndex, position, withPatterns] :
       {std::tuple{0, 0, true}, {0, -1, true}, {-1, -1, true}, {0, 0, false}}) {
    RECFT* handle = nullptr;
    // Finding nothing is different from failing to open: the call still hands out a handle, which
    // has to be closed, and sets the hit's length to 0.
    EXPECT_EQ(DFFindTextFirst(document.Storage(), pageIndex, position, withPatterns ? patterns : nullptr, 0, 0, &handle,
                              &hit, false),
              RECERR::NoMoreHits);
    EXPECT_EQ(hit.hitLength, 0);
    EXPECT_EQ(DFFindTextClose(handle), RECERR::Ok);
  }
}

// A page that has not been formatted has no text to search: the search fails there, it does not pass it by.
TEST(FindText, FailsOnAPageWithoutItsLayers) {
  TestDocument document;
  document.Add(PageWith("One cat"));
  document.AddEmptyPage();
  document.Add(PageWith("Two cat"));
  const char16_t* patterns[] = {u"cat", nullptr};
  RECFT* handle = nullptr;
  _FoundText hit;
  EXPECT_EQ(DFFindTextFirst(document.Storage(), 1, 0, patterns, 0, 0, &handle, &hit, false), RECERR::OpenFailed);

  Search search(document.Storage(), {u"cat"});
  ASSERT_TRUE(search.HasHit());
  // The next page has no layers, so the search stops with an error and never reaches the cat on
  // page 2. The record is emptied, so the earlier hit cannot be taken for a new one.
  search.Next();
  EXPECT_EQ(search.result, RECERR::InvalidArgument);
  EXPECT_EQ(search.hit.hitLength, 0);
}

// A hit handed back for a page that has not been formatted names no text: there is nothing to redact, and that is no
// failure.
TEST(FindText, ARedactionOnAPageWithoutItsLayersHasNothingToDo) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("One cat"));
  document.AddEmptyPage();
  Search search(document.Storage(), {u"cat"});
  ASSERT_TRUE(search.HasHit());
  _FoundText elsewhere = search.hit;
  // Page 1 exists and merely has no text, hence Ok. A page number that the document does not have
  // is refused with InvalidArgument.
  elsewhere.pageIndex = 1;
  EXPECT_EQ(DFRedactText(search.handle, &elsewhere), RECERR::Ok);
  EXPECT_THAT(page.Texts(), ElementsAre("One cat"));
}

// An action without a record, or on a record of a page the document does not have, fails on its own, with no log line;
// only what the export itself refuses, and what is thrown at it, is logged.
TEST(FindText, AnActionThatFailsAnswersWithoutALogLine) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("Some words"));
  Search search(document.Storage(), {u"words"});
  ASSERT_TRUE(search.HasHit());

  _FoundText before = search.hit, after = search.hit;
  before.pageIndex = -1;
  after.pageIndex = 1;
  // The cast gives all three elements one type, without which the list in braces could not be
  // deduced.
  for (const _FoundText* record : {&before, &after, static_cast<_FoundText*>(nullptr)}) {
    SCOPED_TRACE(record ? std::to_string(record->pageIndex) : "no record");
    // Created anew in each round, so that it holds only the lines logged for this record.
    const LogCapture log;
    EXPECT_EQ(DFProcessText(search.handle, record, FTA_Highlight, true), RECERR::InvalidArgument);
    EXPECT_EQ(DFRedactText(search.handle, record), RECERR::InvalidArgument);
    EXPECT_THAT(log.texts, IsEmpty());
  }
  EXPECT_THAT(page.Texts(), ElementsAre("Some words"));

  const LogCapture log;
  // An address that was not handed out as a search handle; the calls must refuse it.
  RECFT* const unknown = reinterpret_cast<RECFT*>(&search);
  EXPECT_EQ(DFProcessText(unknown, &search.hit, FTA_Highlight, true), RECERR::InvalidArgument);
  EXPECT_EQ(DFRedactText(unknown, &search.hit), RECERR::InvalidArgument);
  EXPECT_THAT(log.texts, ElementsAre("Error in DFProcessText", "Error in DFRedactText"));
}

TEST(FindText, RefusesBadArguments) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("Some words"));
  const LS_OBJID storage = document.Storage();
  const char16_t* patterns[] = {u"words", nullptr};
  RECFT* handle = nullptr;
  _FoundText hit;

  // Each row is wrong in one thing: a page's id for the storage, a missing page, a position past
  // the ten letters, one below -1, and a context above 255.
  for (const auto& [id, pageIndex, position, context] : {std::tuple{page.Id(), 0, 0, 0},
                                                         {storage, 1, 0, 0},
                                                         {storage, 0, 99, 0},
                                                         {storage, 0, -2, 0},
                                                         {storage, 0, 0, 256}}) {
    EXPECT_EQ(DFFindTextFirst(id, pageIndex, position, patterns, 0, context, &handle, &hit, false), RECERR::OpenFailed);
  }
  EXPECT_EQ(DFFindTextFirst(storage, 0, 0, patterns, 0, 0, nullptr, &hit, false), RECERR::InvalidArgument);
  EXPECT_EQ(DFFindTextFirst(storage, 0, 0, patterns, 0, 0, &handle, nullptr, false), RECERR::InvalidArgument);
  ASSERT_EQ(DFFindTextFirst(storage, 0, 0, patterns, 0, 0, &handle, &hit, false), RECERR::Ok);

  _FoundText elsewhere = hit;
  elsewhere.pageIndex = 1;
  EXPECT_EQ(DFRedactText(handle, &elsewhere), RECERR::InvalidArgument);
  // The same bad page number gives a different error by storage id than by handle.
  EXPECT_EQ(DFRedactText(storage, &elsewhere), RECERR::OpenFailed);
  elsewhere = hit;
  // The context is 0, so the record starts at 5 and this offset points to 5 - 7 = -2, before the
  // first letter. A negative offset alone is no error, only one that leaves the page.
  elsewhere.hitOffset = -7;
  EXPECT_EQ(DFRedactText(handle, &elsewhere), RECERR::InvalidArgument);
  EXPECT_EQ(DFRedactText(storage, nullptr), RECERR::InvalidArgument);
  EXPECT_THAT(page.Texts(), ElementsAre("Some words"));

  EXPECT_EQ(DFFindTextClose(handle), RECERR::Ok);
  // A closed handle is recognized as such, so closing it again or searching on with it gives an
  // error code.
  EXPECT_EQ(DFFindTextClose(handle), RECERR::InvalidArgument);
  EXPECT_EQ(DFFindTextNext(handle, &hit, false), RECERR::InvalidArgument);

  document.AddEmptyPage();
  // Naming the page without layers fails, while -1 names no single page and succeeds despite it.
  EXPECT_EQ(DFExecuteRedaction(storage, 1), RECERR::OpenFailed);
  EXPECT_EQ(DFExecuteRedaction(storage, -1), RECERR::Ok);
}

}  // namespace
