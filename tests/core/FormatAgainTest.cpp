// Stored pages formatted again: the text of the first run stays, markers and all, and line ends do not pile up.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <sstream>
#include <tuple>

#include "dibrel/Format.h"
#include "dibrel/Geometry.h"
#include "dibrel/Strings.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageExports.h"
#include "morvat/PageFormatter.h"
#include "store/Printers.h"
#include "support/Format.h"
#include "support/HostSettings.h"
#include "support/ModelCheckLog.h"
#include "support/ReadingText.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"

namespace {

using Words = std::vector<std::string>;

// As a reader sees them, markers included, in any order: the layout may change on a second run.
Words WordsOf(const FormattedPage& page) {
  Words words;
  for (const std::string& text : page.Texts()) {
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
  }
  std::ranges::sort(words);
  return words;
}

std::u16string LettersOf(const FormattedPage& page) {
  LS_OBJID layer;
  L_PGGetPhysicalPage(page.Id(), &layer);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  L_PPGGetLetters(layer, &letters, &count);
  std::u16string codes;
  for (int32_t i = 0; i < count; ++i) codes += letters[i].charCode;
  return codes;
}

// Formatted again into a new page, and then in place until the run given, the page keeps the letters it has.
void ExpectLettersStay(TestDocument& document, const FormattedPage& page, int lastRun) {
  const std::u16string first = LettersOf(page);
  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(Utf8Str(LettersOf(copy)), Utf8Str(first));
  for (int run = 2; run <= lastRun; ++run) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(Utf8Str(LettersOf(page)), Utf8Str(first)) << "run " << run;
  }
}

struct FirstRun {
  Words words;
  Words markers;
};

class FormatAgain : public testing::TestWithParam<std::string> {};

TEST_P(FormatAgain, KeepsWordsAndMarkersAndGivesTheSameLettersEachTime) {
  for (CPage& scan : LoadHocrFile(SourceTree() / "samples" / GetParam())) {
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page = document.Add(std::move(scan));
    const FirstRun first{WordsOf(page), page.Markers()};

    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    EXPECT_EQ(WordsOf(copy), first.words) << copy;
    EXPECT_EQ(copy.Markers(), first.markers);

    const TempDirectory directory;
    const std::u16string path = directory.WidePath("page");
    ASSERT_EQ(formatter.FormatPageToFile(page.Id(), path.c_str()), RECERR::Ok);
    const FormattedPage filed(L_OpenDorvuPage(path.c_str(), L_OM_READ_ONLY));
    EXPECT_EQ(WordsOf(filed), first.words) << filed;
    EXPECT_EQ(filed.Markers(), first.markers);
    L_CloseDorvuPage(filed.Id());

    std::u16string before;
    for (int run = 2; run <= 4; ++run) {
      ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
      EXPECT_EQ(WordsOf(page), first.words) << "run " << run << "\n" << page;
      EXPECT_EQ(page.Markers(), first.markers) << "run " << run;
      if (run > 2) EXPECT_EQ(LettersOf(page), before) << "run " << run;
      before = LettersOf(page);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, FormatAgain, testing::Values("letter.hocr", "newsletter.hocr", "report.hocr"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// The text of each table cell with the font and size that it shows in.
std::vector<std::string> CellFonts(const FormattedPage& page) {
  std::vector<std::string> fonts;
  for (const FormattedTable& table : page.Tables()) {
    for (const LS_OBJID paragraph : from_store::Descendants(table.id, L_OT_LPARA)) {
      for (const from_store::Run& run : from_store::ReadRuns(paragraph)) {
        fonts.push_back(StrFormat("%s %s %d", run.text, run.font, run.format.fontSize));
      }
    }
  }
  return fonts;
}

// The newsletter's list puts its markers back into the page's letters ahead of the table: the cells' letters move with
// them, and the table's last cells keep the font and size of their text.
TEST(FormatAgainTable, BehindAListKeepsTheFontsOfItsCells) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
  ASSERT_FALSE(page.Markers().empty());
  const std::vector<std::string> fonts = CellFonts(page);
  ASSERT_THAT(fonts, testing::Contains(testing::HasSubstr("3.10")));

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(CellFonts(copy), fonts);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(CellFonts(page), fonts);
}

// A page formatted again in place leaves the headers and footers that named it. Where an odd-page or even-page one
// showed on it by its first-page bit, the page that it names next comes first: the bit stays only where that page is
// one of its own parity, which shows it. A page of the other parity is one that it merely runs on across.
TEST(FormatAgainHeaders, APageThatLeavesAHeaderFirstLeavesItsFirstPageBitOnlyToAPageThatShowsIt) {
  constexpr uint32_t kFirst = L_WHERE_FIRSTPAGE, kOdd = L_WHERE_ODDPAGE, kEven = L_WHERE_EVENPAGE;
  struct Case {
    uint32_t whereVisible;
    std::vector<int> named;
    int formatted;
    uint32_t after;
    int withoutLayer = 0;  // a page in front that has no logical page
  };
  const Case cases[] = {
      {kFirst | kOdd, {1, 2, 3}, 1, kOdd},                // the page between comes first
      {kFirst | kOdd, {1, 3}, 1, kFirst | kOdd},          // the next one shows it
      {kFirst | kOdd, {2, 3, 4, 5}, 2, kFirst | kOdd},    // shown first on a page of the other parity
      {kFirst | kOdd, {1, 2, 3}, 3, kFirst | kOdd},       // not its first page
      {kFirst | kOdd, {1, 2, 3}, 4, kFirst | kOdd},       // not one of its pages
      {kFirst | kEven, {2, 3, 4}, 2, kEven},              //
      {kFirst | kEven, {1, 2, 3, 4}, 1, kFirst | kEven},  //
      {kOdd, {1, 2, 3}, 1, kOdd},                         // no first-page bit
      {L_WHERE_EVERYWHERE, {1, 2, 3}, 1, L_WHERE_EVERYWHERE},
      {kFirst | kOdd, {2, 3}, 2, kFirst | kOdd, 1},  // the pages count also where one has no logical page
  };
  const CPage letter = LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0);
  for (const Case& c : cases) {
    TestDocument document;
    std::vector<LS_OBJID> pages;
    for (int count = 0; count < 5; ++count) pages.push_back(document.Add(letter).Id());
    if (c.withoutLayer) {
      LS_OBJID logical;
      ASSERT_EQ(L_PGGetLogicalPage(pages[c.withoutLayer - 1], &logical), RECERR::Ok);
      ASSERT_EQ(L_LPGDeleteLLogicalPage(logical), RECERR::Ok);
    }
    const LS_OBJID header = L_DDAddHdr(document.Document());
    ASSERT_TRUE(header);
    ASSERT_EQ(L_DHFSetWhereVisible(header, c.whereVisible), RECERR::Ok);
    for (const int number : c.named) {
      LS_OBJID logical;
      ASSERT_EQ(L_PGGetLogicalPage(pages[number - 1], &logical), RECERR::Ok);
      ASSERT_EQ(L_DHFAddLLogicalPage(header, logical), RECERR::Ok);
    }
    ASSERT_EQ(L_DHFCloseHdrFooter(header), RECERR::Ok);

    ASSERT_EQ(document.Formatter().FormatPageInPlace(pages[c.formatted - 1]), RECERR::Ok);
    uint32_t whereVisible = 0;
    ASSERT_EQ(L_DHFGetWhereVisible(header, &whereVisible), RECERR::Ok);
    EXPECT_EQ(whereVisible, c.after) << c.whereVisible << ", page " << c.formatted << " of " << c.named.front();
  }
}

// A host that walks the document's pages and formats each in place reaches every page, also where a page leaves a
// header that showed on it first.
TEST(FormatAgainHeaders, AHostThatWalksThePagesFormattingEachInPlaceReachesEveryPage) {
  const CPage letter = LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0);
  for (const uint32_t whereVisible : {uint32_t{L_WHERE_EVERYWHERE}, uint32_t{L_WHERE_FIRSTPAGE | L_WHERE_ODDPAGE}}) {
    TestDocument document;
    std::vector<LS_OBJID> pages;
    for (int count = 0; count < 5; ++count) pages.push_back(document.Add(letter).Id());
    const LS_OBJID header = L_DDAddHdr(document.Document());
    ASSERT_TRUE(header);
    ASSERT_EQ(L_DHFSetWhereVisible(header, whereVisible), RECERR::Ok);
    for (const int number : {1, 2, 3}) {
      LS_OBJID logical;
      ASSERT_EQ(L_PGGetLogicalPage(pages[number - 1], &logical), RECERR::Ok);
      ASSERT_EQ(L_DHFAddLLogicalPage(header, logical), RECERR::Ok);
    }
    ASSERT_EQ(L_DHFCloseHdrFooter(header), RECERR::Ok);

    std::vector<LS_OBJID> reached;
    ASSERT_EQ(L_DDInitPageIterator(document.Document()), RECERR::Ok);
    for (LS_OBJID page; L_DDNextPage(document.Document(), &page) == RECERR::Ok && page;) {
      reached.push_back(page);
      ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
    }
    EXPECT_EQ(reached, pages) << whereVisible;
  }
}

// A five-page document with the odd-page and even-page headers and a footer that show on the pages named, by number.
struct HeadedPages {
  TestDocument document;
  std::vector<LS_OBJID> pages;
  std::vector<LS_OBJID> headers;

  explicit HeadedPages(const std::vector<std::pair<uint32_t, std::vector<int>>>& named) {
    const CPage letter = LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0);
    for (int count = 0; count < 5; ++count) pages.push_back(document.Add(letter).Id());
    for (const auto& [whereVisible, numbers] : named) {
      const LS_OBJID header = L_DDAddHdr(document.Document());
      EXPECT_TRUE(header);
      EXPECT_EQ(L_DHFSetWhereVisible(header, whereVisible), RECERR::Ok);
      for (const int number : numbers) {
        LS_OBJID logical;
        EXPECT_EQ(L_PGGetLogicalPage(pages[number - 1], &logical), RECERR::Ok);
        EXPECT_EQ(L_DHFAddLLogicalPage(header, logical), RECERR::Ok);
      }
      EXPECT_EQ(L_DHFCloseHdrFooter(header), RECERR::Ok);
      headers.push_back(header);
    }
  }
};

// A host in the middle of its walk of the pages goes on where it stood when it formats in place another page than
// the one it stands on, one that a header showed on first.
TEST(FormatAgainHeaders, AHostThatFormatsAnotherPageInPlaceGoesOnInItsWalkOfThePages) {
  struct Case {
    int at;
    int formatted;
  };
  for (const Case c : {Case{3, 1}, Case{5, 1}, Case{1, 2}, Case{2, 4}}) {
    HeadedPages document(
        {{L_WHERE_FIRSTPAGE | L_WHERE_ODDPAGE, {1, 2, 3}}, {L_WHERE_FIRSTPAGE | L_WHERE_EVENPAGE, {2, 4}}});
    const LS_OBJID logicalDocument = document.document.Document();
    std::vector<LS_OBJID> reached;
    ASSERT_EQ(L_DDInitPageIterator(logicalDocument), RECERR::Ok);
    for (LS_OBJID page; reached.size() < 10 && L_DDNextPage(logicalDocument, &page) == RECERR::Ok && page;) {
      reached.push_back(page);
      if (page != document.pages[c.at - 1]) continue;
      ASSERT_EQ(document.document.Formatter().FormatPageInPlace(document.pages[c.formatted - 1]), RECERR::Ok);
    }
    EXPECT_EQ(reached, document.pages) << "page " << c.formatted << " at " << c.at;
  }
}

// A host that walks the headers and footers, forward or backward, and formats in place each page of each while it
// walks their pages, reaches every header and footer and every page that it named.
TEST(FormatAgainHeaders, AHostThatWalksTheHeadersFormattingTheirPagesInPlaceReachesEachOfThem) {
  for (const bool backwards : {false, true}) {
    HeadedPages document({{L_WHERE_FIRSTPAGE | L_WHERE_ODDPAGE, {1, 2, 3}},
                          {L_WHERE_FIRSTPAGE | L_WHERE_EVENPAGE, {4}},
                          {L_WHERE_EVERYWHERE, {5}},
                          {L_WHERE_FIRSTPAGE | L_WHERE_ODDPAGE, {}}});
    const LS_OBJID logicalDocument = document.document.Document();
    std::vector<LS_OBJID> reached, formatted;
    ASSERT_EQ(L_DDInitDHdrFooterIterator(logicalDocument, nullptr, backwards), RECERR::Ok);
    for (LS_OBJID header;
         reached.size() < 10 && L_DDNextDHdrFooterId(logicalDocument, &header) == RECERR::Ok && header;) {
      reached.push_back(header);
      ASSERT_EQ(L_DHFInitLLogicalPageIterator(header), RECERR::Ok);
      for (LS_OBJID logical;
           formatted.size() < 10 && L_DHFNextLLogicalPageId(header, &logical) == RECERR::Ok && logical;) {
        LS_OBJID page;
        ASSERT_EQ(L_LOGetParentId(logical, &page), RECERR::Ok);
        formatted.push_back(page);
        ASSERT_EQ(document.document.Formatter().FormatPageInPlace(page), RECERR::Ok);
      }
    }
    std::vector<LS_OBJID> headers = document.headers, pages = document.pages;
    if (backwards) {
      std::ranges::reverse(headers);
      pages = {pages[4], pages[3], pages[0], pages[1], pages[2]};
    }
    EXPECT_EQ(reached, headers) << backwards;
    EXPECT_EQ(formatted, pages) << backwards;
  }
}

// A marker that the page showed and that does not come back as one fails the run, and the page stays as it was: one
// that has no letters to show cannot be put back, and a list counted from 1001 is spelled back, "1001. Clear", where
// line analysis reads no number of four digits as a marker, so the marker would read as its item's first word.
TEST(FormatAgainRefusal, AMarkerThatDoesNotComeBackLeavesThePageAsItWas) {
  struct Case {
    const char* name;
    std::function<void(_LS_BULLETS&)> change;
  };
  const Case cases[] = {
      {"cannot be spelled",
       [](_LS_BULLETS& bullets) {
         bullets.type = L_BULT_BULLET;
         bullets.charCode = 0;
         bullets.space = L_BULS_NONE;
       }},
      {"read as text", [](_LS_BULLETS& bullets) { bullets.restart = 1001; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDocument document;
    const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
    const from_store::Paragraph item = page.Paragraph("Clear");
    ASSERT_EQ(item.marker, "1.");
    _LS_PARAGRAPHFORMAT format = item.format;
    c.change(format.bullets);
    ASSERT_EQ(L_LPSetParFormat(item.id, format), RECERR::Ok);
    const LS_OBJID layer = page.LogicalPage();
    const std::string text = page.Text();

    EXPECT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::FormatterFailed);
    EXPECT_EQ(page.LogicalPage(), layer);
    EXPECT_EQ(page.Text(), text);
  }
}

// Without its zones the page's letters find no area: every step succeeds, and the text would still be gone.
TEST(FormatAgainRefusal, ARunThatWouldLoseTheTextFailsAlsoWhenNoStepFailed) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0));
  LS_OBJID layer, zone;
  L_PGGetPhysicalPage(page.Id(), &layer);
  L_PPGInitPZoneIterator(layer);
  std::vector<LS_OBJID> zones;
  while (Succeeded(L_PPGNextPZoneId(layer, &zone)) && zone) zones.push_back(zone);
  ASSERT_FALSE(zones.empty());
  for (const LS_OBJID each : zones) ASSERT_EQ(L_PZDeletePZone(each), RECERR::Ok);
  const std::string text = page.Text();

  EXPECT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::FormatterFailed);
  EXPECT_EQ(page.Text(), text);
}

// The group of the page's reading order that names the paragraph.
LS_OBJID GroupOf(const FormattedPage& page, LS_OBJID paragraph) {
  for (const LS_OBJID article : from_store::Articles(page.Id())) {
    for (const LS_OBJID group : from_store::Descendants(article, L_OT_LGROUP)) {
      if (std::ranges::count(from_store::Children(group), paragraph) > 0) return group;
    }
  }
  return L_NULL_ID;
}

// A list that the reading order leads through in another order than its letters, as a document pass leaves an edited
// page that it regrouped: the store keeps a number only where a list starts, so an item read ahead of the start counts
// on from nothing. Formatted again, the page shows each number that it showed and no other.
TEST(FormatAgainList, ReadInAnotherOrderThanItsLettersKeepsTheNumbersItShows) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
  const from_store::Paragraph first = page.Paragraph("Clear"), second = page.Paragraph("Paint");
  ASSERT_EQ(page.Markers(), (Words{"1.", "2.", "3."}));
  const LS_OBJID from = GroupOf(page, second.id), to = GroupOf(page, first.id);
  ASSERT_TRUE(from && to);
  const std::vector<LS_OBJID> members = from_store::Children(to);
  const auto place = std::ranges::find(members, first.id);
  ASSERT_EQ(L_LGDeleteLParaId(from, second.id), RECERR::Ok);
  ASSERT_EQ(L_LGInsertLParaId(to, place == members.begin() ? L_NULL_ID : *std::prev(place), second.id), RECERR::Ok);
  ASSERT_EQ(page.Paragraph("Paint").marker, "1.");
  ASSERT_EQ(page.Markers(), (Words{"1.", "1.", "2."}));
  const Words words = WordsOf(page);

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(WordsOf(copy), words) << copy;
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(WordsOf(page), words) << page;
}

// What a run decides holds under the page settings that it ran under: formatted again without finding list markers,
// the numbers read as text; again with the defaults, they are markers again, as a first run with the defaults makes
// them. The letters stay the page's letters each time.
TEST(FormatAgainSettings, ThePageSettingsOfTheRunDecideAndASwitchDoesNotStay) {
  TestDocument document;
  PageFormatter& defaults = document.Formatter();
  UniquePageFormatter withoutMarkers;
  {
    const ScopedSetting setting("Formatter.pf.findBullets", "false");
    withoutMarkers.reset(PageFormatter::Create(kGetSID()));
  }
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
  const Words markers = page.Markers();
  ASSERT_EQ(markers, (Words{"1.", "2.", "3."}));
  const Words words = WordsOf(page);

  ASSERT_EQ(withoutMarkers->FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_THAT(page.Markers(), testing::IsEmpty()) << page;
  EXPECT_EQ(WordsOf(page), words) << page;
  ASSERT_EQ(defaults.FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Markers(), markers) << page;
  EXPECT_EQ(WordsOf(page), words) << page;
}

// A zone whose letters ask for the new font mapper is mapped with it also where the settings turn it off, and the
// page formatter keeps it on from then: the page settings say so from the first run on, so formatting the page again
// keeps what its run decided rather than laying the page out anew.
TEST(FormatAgainSettings, AZoneThatAsksForTheNewFontMapperLeavesThePageSettingsAsTheyWere) {
  TestDocument document;
  UniquePageFormatter oldMapper;
  {
    const ScopedSetting setting("Formatter.pf.fm.useNewFM", "false");
    oldMapper.reset(PageFormatter::Create(kGetSID()));
  }
  CPage scan = LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0);
  for (LETTER& letter : scan.Letters().GetText()) letter.attributes |= 14 << 10;  // the kind of print that asks for it
  const FormattedPage page(document.AddEmptyPage());
  ASSERT_EQ(oldMapper->FormatRecognizedPage(&scan, page.Id()), RECERR::Ok);
  const auto settingsOfPage = [&] {
    uint64_t settings = L_NO_PAGE_SETTINGS;
    EXPECT_EQ(L_LPGGetPageSettings(page.LogicalPage(), &settings), RECERR::Ok);
    return settings;
  };
  const uint64_t first = settingsOfPage();
  ASSERT_EQ(oldMapper->FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(settingsOfPage(), first);
}

// An equation drawn as a picture beside its number: layout detection makes the two a table, and the picture then
// lives in the cell of the logical page alone. The run on the stored page would give an empty cell in its place.
constexpr std::string_view kPictureBesideItsNumber = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 228 230 2321 352">
<span class="ocr_line" title="bbox 228 230 2321 277"><span class="ocrx_word" title="bbox 228 230 400 277; x_fsize 12">The</span>
<span class="ocrx_word" title="bbox 420 230 700 277; x_fsize 12">velocity</span>
<span class="ocrx_word" title="bbox 720 230 900 277; x_fsize 12">can</span>
<span class="ocrx_word" title="bbox 920 230 1100 277; x_fsize 12">be</span>
<span class="ocrx_word" title="bbox 1120 230 1500 277; x_fsize 12">assumed</span>
<span class="ocrx_word" title="bbox 1520 230 2321 277; x_fsize 12">constant</span></span>
<span class="ocr_line" title="bbox 228 305 751 352"><span class="ocrx_word" title="bbox 228 305 500 352; x_fsize 12">and</span>
<span class="ocrx_word" title="bbox 520 305 751 352; x_fsize 12">equal:</span></span>
</div>
<div class="ocr_carea" title="bbox 515 405 588 461">
<span class="ocr_line" title="bbox 515 405 588 461"><span class="ocrx_word" title="bbox 515 405 588 461; x_fsize 15">(7)</span></span>
</div>
<div class="ocr_photo" title="bbox 228 416 413 464"></div>
<div class="ocr_carea" title="bbox 228 520 2321 630">
<span class="ocr_line" title="bbox 228 520 2321 567"><span class="ocrx_word" title="bbox 228 520 400 567; x_fsize 12">The</span>
<span class="ocrx_word" title="bbox 420 520 700 567; x_fsize 12">vertical</span>
<span class="ocrx_word" title="bbox 720 520 1100 567; x_fsize 12">component</span>
<span class="ocrx_word" title="bbox 1120 520 2321 567; x_fsize 12">follows</span></span>
</div>
</div></body></html>)";

TEST(FormatAgainPicture, ThatATableCellHoldsStaysInItsCell) {
  const ModelCheckLog check;
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kPictureBesideItsNumber, "equation").front()));
  ASSERT_EQ(page.Tables().size(), 1u) << page;
  ASSERT_EQ(from_store::Descendants(page.Tables()[0].id, L_OT_LPICTURE).size(), 1u) << page;
  const std::string outline = page.Outline();

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage& again : {copy, page}) {
    ASSERT_EQ(again.Tables().size(), 1u) << again;
    EXPECT_EQ(from_store::Descendants(again.Tables()[0].id, L_OT_LPICTURE).size(), 1u) << again;
    EXPECT_EQ(again.Outline(), outline);
  }
  EXPECT_THAT(check.Findings(), testing::IsEmpty());
}

// The simple layout takes the letters of a table cell up to the mark that recognition puts at each cell's end. Those of
// a stored page carry the storing run's ends in its place: read back so, the cell would show no text, and the run
// fail as one that loses it.
TEST(FormatAgainSettings, UnderTheSimpleLayoutATableCellKeepsTheTextOfTheStoredPage) {
  TestDocument document;
  UniquePageFormatter simple;
  {
    const ScopedSetting setting("Formatter.pf.simplePF", "true");
    simple.reset(PageFormatter::Create(kGetSID()));
  }
  const FormattedPage page = document.Add(std::move(ParseHocr(kPictureBesideItsNumber, "equation").front()));
  ASSERT_EQ(page.Tables().size(), 1u) << page;
  const Words words = WordsOf(page);
  ASSERT_THAT(words, testing::Contains("(7)"));

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(simple->FormatPage(page.Id(), copy.Id()), RECERR::Ok) << page;
  ASSERT_EQ(simple->FormatPageInPlace(page.Id()), RECERR::Ok) << page;
  for (const FormattedPage& again : {copy, page}) {
    ASSERT_EQ(again.Tables().size(), 1u) << again;
    EXPECT_EQ(WordsOf(again), words) << again;
  }
}

// The simple layout reads a page's zones in their order, here the running footer's first. A document pass reads the
// footer last, in the page's footer group; formatted again by the simple layout, the page reads it there still.
TEST(FormatAgainSettings, UnderTheSimpleLayoutAPageFormattedAgainAfterAPassKeepsTheOrderThatThePassLeft) {
  UniquePageFormatter simple;
  {
    const ScopedSetting setting("Formatter.pf.simplePF", "true");
    simple.reset(PageFormatter::Create(kGetSID()));
  }
  constexpr char kFooter[] = "Annual report of the harbour board";
  TestDocument document;
  std::vector<FormattedPage> pages;
  for (const char* opening : {"Ships", "Weather"}) {
    PageBuilder builder;
    builder.Seed(static_cast<uint32_t>(pages.size() + 1));
    builder.Label({5800, 14800}, kFooter);
    builder.Text({1440, 1800, 10800, 13600}, opening);
    CPage scan = builder.Build();
    pages.emplace_back(document.AddEmptyPage());
    ASSERT_EQ(simple->FormatRecognizedPage(&scan, pages.back().Id()), RECERR::Ok);
    ASSERT_EQ(pages.back().FirstWords().front(), "Annual") << pages.back();
  }
  {
    const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
    ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok);
  }
  for (const FormattedPage& page : pages) {
    const std::vector<std::string> passed = page.FirstWords();
    ASSERT_THAT(passed, testing::ElementsAre(testing::_, "Annual")) << "the pass reads the footer last" << page;

    ASSERT_EQ(simple->FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.FirstWords(), passed) << page;
  }
}

// One zone as a run of the full layout stores it. The simple layout makes one paragraph of the zone and no marks; on
// the stored page it reads the zone's letters as a first run under it does: without a line break where a paragraph
// ended on a mark made of its last blank, and without one behind a line-end hyphen that had no blank behind it, where
// the full layout broke the line by hand, so that the word reads on into the next line.
struct SimpleLayoutCase {
  const char* name;
  std::function<void(PageBuilder&)> build;
  const char* storedShows;   // what the stored page shows of the zone's marks
  bool softHyphens = false;  // recognition marked the hyphens soft
};

TEST(FormatAgainSettings, UnderTheSimpleLayoutAStoredPageReadsAsAFirstRunUnderIt) {
  const std::vector<SimpleLayoutCase> cases = {
      {"a paragraph's end made of a blank",
       [](PageBuilder& builder) {
         builder.Zone({1440, 1440, 10800, 4000})
             .Paragraph("The river rose all night and by the morning it stood at the doors.", kBody.SpaceAfter(480))
             .Paragraph("The mill was closed for a week.", kBody.FirstIndent(720));
       },
       "doors.\n"},
      {"a line break behind a hyphen",
       [](PageBuilder& builder) {
         builder.Zone({1440, 1440, 10800, 4000})
             .Paragraph(
                 "Over the hill and far away\nwe went along the water-\nside to the old mill\nand back by night.");
       },
       "water-\rside"},
      // The run that stored the page ended the first paragraph at the hyphen, whose word goes on in the next.
      {"a paragraph's end behind a hyphen",
       [](PageBuilder& builder) {
         builder.Zone({1440, 1440, 10800, 4000})
             .Paragraph("The river rose all night and by the morning it stood at the water-", kBody.SpaceAfter(480))
             .Paragraph("side of the mill.", kBody.FirstIndent(720));
       },
       "water-\n", true},
  };
  UniquePageFormatter simple;
  {
    const ScopedSetting setting("Formatter.pf.simplePF", "true");
    simple.reset(PageFormatter::Create(kGetSID()));
  }
  for (const SimpleLayoutCase& test : cases) {
    SCOPED_TRACE(test.name);
    TestDocument document;
    PageBuilder builder;
    test.build(builder);
    CPage scan = builder.Build();
    for (LETTER& letter : scan.Letters().GetText()) {
      if (test.softHyphens && letter.code == u'-') letter.attributes |= LETTER::kSoftHyphen;
    }
    const FormattedPage page = document.Add(scan);
    const ReadingText stored = ReadText(page);
    ASSERT_TRUE(std::ranges::any_of(stored, [&](const HostParagraph& paragraph) {
      return paragraph.text.find(test.storedShows) != std::string::npos;
    })) << page;
    const FormattedPage first(document.AddEmptyPage());
    ASSERT_EQ(simple->FormatRecognizedPage(&scan, first.Id()), RECERR::Ok);
    const ReadingText firstRun = ReadText(first);
    ASSERT_EQ(firstRun.size(), 1u) << first;

    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(simple->FormatPage(page.Id(), copy.Id()), RECERR::Ok) << page;
    ASSERT_EQ(simple->FormatPageInPlace(page.Id()), RECERR::Ok) << page;
    for (const FormattedPage& again : {copy, page}) {
      const ReadingText text = ReadText(again);
      ASSERT_EQ(text.size(), 1u) << again;
      EXPECT_EQ(text[0].text, firstRun[0].text);
      EXPECT_EQ(text[0].oneLine, firstRun[0].oneLine);
    }
  }
}

// Here no physical cell holds the picture any more, so it cannot go back: the run fails and leaves the page as it was.
TEST(FormatAgainRefusal, APictureThatCannotBeGivenBackLeavesThePageAsItWas) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kPictureBesideItsNumber, "equation").front()));
  LS_OBJID layer, zone, table = L_NULL_ID, cell = L_NULL_ID;
  L_PGGetPhysicalPage(page.Id(), &layer);
  L_PPGInitPZoneIterator(layer);
  while (!table && Succeeded(L_PPGNextPZoneId(layer, &zone)) && zone) L_PZGetPTableId(zone, &table);
  ASSERT_TRUE(table);
  ASSERT_EQ(L_PTGetPCell(table, 0, 0, &cell), RECERR::Ok);
  const tagRECT elsewhere{100, 100, 200, 200};
  ASSERT_EQ(L_PCSetShape(cell, {.boundingRect = elsewhere, .numberOfRects = 1, .rects = &elsewhere}), RECERR::Ok);
  const std::string outline = page.Outline();

  const FormattedPage copy(document.AddEmptyPage());
  EXPECT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::FormatterFailed) << copy;
  EXPECT_EQ(copy.LogicalPage(), L_NULL_ID);
  EXPECT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::FormatterFailed) << page;
  EXPECT_EQ(page.Outline(), outline);
}

// A price list: the counts end at one edge and the names start at another, so the lines are cut at a tab, and the
// tab that goes in front of each line's first words stays, since the first stop is a right one. With and without a
// heading: without one, the page's letters start with that tab.
constexpr std::string_view kPriceListHeading =
    R"(<span class="ocr_line" title="bbox 300 300 2100 350"><span class="ocrx_word" title="bbox 300 300 1000 350; x_fsize 12">Fruit</span>
<span class="ocrx_word" title="bbox 1050 300 1300 350; x_fsize 12">delivered</span>
<span class="ocrx_word" title="bbox 1350 300 1500 350; x_fsize 12">this</span>
<span class="ocrx_word" title="bbox 1550 300 2100 350; x_fsize 12">week</span></span>)";
constexpr std::string_view kPriceListRows =
    R"(<span class="ocr_line" title="bbox 500 420 1500 470"><span class="ocrx_word" title="bbox 500 420 540 470; x_fsize 12">7</span>
<span class="ocrx_word" title="bbox 1200 420 1500 470; x_fsize 12">apples</span></span>
<span class="ocr_line" title="bbox 460 540 1450 590"><span class="ocrx_word" title="bbox 460 540 540 590; x_fsize 12">42</span>
<span class="ocrx_word" title="bbox 1200 540 1450 590; x_fsize 12">pears</span></span>
<span class="ocr_line" title="bbox 420 660 1460 710"><span class="ocrx_word" title="bbox 420 660 540 710; x_fsize 12">365</span>
<span class="ocrx_word" title="bbox 1200 660 1460 710; x_fsize 12">plums</span></span>
<span class="ocr_line" title="bbox 380 780 1560 830"><span class="ocrx_word" title="bbox 380 780 540 830; x_fsize 12">1208</span>
<span class="ocrx_word" title="bbox 1200 780 1560 830; x_fsize 12">cherries</span></span>)";

std::string PriceList(bool withHeading) {
  return StrFormat(R"(<html><body><div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 300 300 2100 1000">%s%s</div></div></body></html>)",
                   withHeading ? kPriceListHeading : "", kPriceListRows);
}

TEST(FormatAgainTabs, ALineThatStartsAtATabGetsNoSpaceFromTheRunBefore) {
  for (const bool withHeading : {true, false}) {
    SCOPED_TRACE(withHeading ? "with a heading" : "without a heading");
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page = document.Add(std::move(ParseHocr(PriceList(withHeading), "prices").front()));
    const std::u16string first = LettersOf(page);
    ASSERT_NE(first.find(u"\t7\tapples"), std::u16string::npos) << Utf8Str(first);

    ExpectLettersStay(document, page, 4);
    const FormattedPage later(document.AddEmptyPage());
    ASSERT_EQ(formatter.FormatPage(page.Id(), later.Id()), RECERR::Ok);
    EXPECT_EQ(Utf8Str(LettersOf(later)), Utf8Str(first));
  }
}

// A running title set beside its page number: the number in a zone at the margin, the title in a zone of its own
// further in, where it takes two lines. The first run reads the title's first line behind the number, parted by a left
// tab, and the second line under the title's start. Formatted again, the text of each line stays: no second tab goes
// in front of the title, one more blank with every run, and no line break behind its first line.
TEST(FormatAgainTabs, ATitleBesideItsPageNumberKeepsItsTabAndItsLineEnd) {
  const TextStyle title = kBody.Size(9.5);
  PageBuilder builder({8640, 12960});
  builder.Zone({981, 240, 7614, 1800}).Paragraph("224", title).Tight();
  builder.Zone({2421, 240, 7614, 1800})
      .Paragraph("TRANSPORT REPORT NATIONAL METHODS SCHOLARLY TRANSPORT BEHAVIORAL 1995", title)
      .Tight();
  builder.Zone({981, 1278, 7614, 11680})
      .Paragraph("5.5. Results and Discussion", kHeading)
      .Fill("During the same period", kBody.Justified());
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  const std::u16string first = LettersOf(page);
  ASSERT_NE(first.find(u"224\tTRANSPORT REPORT NATIONAL METHODS SCHOLARLY TRANSPORT"), std::u16string::npos)
      << Utf8Str(first);

  for (int run = 2; run <= 4; ++run) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(Utf8Str(LettersOf(page)), Utf8Str(first)) << "run " << run;
  }
}

// A numbered line in a zone beside a caption further right, under a title: the first run reads the line in its zone,
// the gap behind the number as a blank, and only then makes a table of the line's area and the caption. The page
// stores that table, so that a run again reads the line in a table cell, where a gap as wide reads as a tab.
constexpr std::string_view kNumberedLineBesideACaption = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 745 325 1805 411">
<span class="ocr_line" title="bbox 745 325 1805 411; baseline 0 -1"><span class="ocrx_word" title="bbox 745 325 947 411; x_font Arial; x_fsize 28">The</span>
<span class="ocrx_word" title="bbox 986 325 1520 411; x_font Arial; x_fsize 28">Allotment</span>
<span class="ocrx_word" title="bbox 1561 330 1805 411; x_font Arial; x_fsize 28">Post</span></span>
</div>
<div class="ocr_carea" title="bbox 1538 1209 2046 1243">
<span class="ocr_line" title="bbox 1538 1209 2046 1243; baseline 0 -8"><span class="ocrx_word" title="bbox 1538 1209 1591 1235; x_fsize 9">The</span>
<span class="ocrx_word" title="bbox 1602 1217 1661 1235; x_fsize 9">new</span>
<span class="ocrx_word" title="bbox 1668 1209 1753 1243; x_fsize 9">pond,</span>
<span class="ocrx_word" title="bbox 1765 1217 1829 1235; x_fsize 9">seen</span>
<span class="ocrx_word" title="bbox 1841 1209 1910 1243; x_fsize 9">from</span>
<span class="ocrx_word" title="bbox 1922 1209 1966 1235; x_fsize 9">the</span>
<span class="ocrx_word" title="bbox 1976 1214 2046 1243; x_fsize 9">gate.</span></span>
</div>
<div class="ocr_carea" title="bbox 300 568 1197 2010">
<span class="ocr_line" title="bbox 304 1508 1188 1550; baseline 0 -10"><span class="ocrx_word" title="bbox 304 1510 331 1541; x_fsize 11">1.</span>
<span class="ocrx_word" title="bbox 377 1508 474 1540; x_fsize 11">Clear</span>
<span class="ocrx_word" title="bbox 486 1508 540 1540; x_fsize 11">the</span>
<span class="ocrx_word" title="bbox 555 1508 644 1540; x_fsize 11">ditch</span>
<span class="ocrx_word" title="bbox 658 1508 757 1550; x_fsize 11">along</span>
<span class="ocrx_word" title="bbox 770 1508 824 1540; x_fsize 11">the</span>
<span class="ocrx_word" title="bbox 838 1508 933 1540; x_fsize 11">north</span>
<span class="ocrx_word" title="bbox 947 1508 1053 1547; x_fsize 11">fence,</span>
<span class="ocrx_word" title="bbox 1069 1518 1106 1540; x_fsize 11">so</span>
<span class="ocrx_word" title="bbox 1120 1508 1188 1540; x_fsize 11">that</span></span>
</div>
</div></body></html>)";

TEST(FormatAgainTabs, AGapThatThePageShowedAsABlankStaysOneInATableCellThatTheRunMadeAfterReadingTheLine) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kNumberedLineBesideACaption, "caption").front()));
  ASSERT_EQ(page.Tables().size(), 1u) << page;
  const std::u16string first = LettersOf(page);
  ASSERT_NE(first.find(u"1. Clear the ditch"), std::u16string::npos) << Utf8Str(first);

  ExpectLettersStay(document, page, 3);
}

// A note whose first line hangs out to the left of the lines under it, its first word parted from the rest by a wide
// gap: the first run puts a tab for the left indent in front of the gap's tab, and each run after it gives back that
// one tab, none more.
constexpr std::string_view kHangingNote =
    R"(<html><body><div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 300 300 2200 600"><p class="ocr_par">
<span class="ocr_line" title="bbox 300 300 2100 350"><span class="ocrx_word" title="bbox 300 300 400 350; x_fsize 12">Note</span>
<span class="ocrx_word" title="bbox 1200 300 1300 350; x_fsize 12">this</span>
<span class="ocrx_word" title="bbox 1350 300 1500 350; x_fsize 12">is</span>
<span class="ocrx_word" title="bbox 1550 300 2100 350; x_fsize 12">longer</span></span>
<span class="ocr_line" title="bbox 600 380 2100 430"><span class="ocrx_word" title="bbox 600 380 900 430; x_fsize 12">second</span>
<span class="ocrx_word" title="bbox 950 380 1400 430; x_fsize 12">line</span>
<span class="ocrx_word" title="bbox 1450 380 2100 430; x_fsize 12">continues</span></span>
<span class="ocr_line" title="bbox 600 460 2100 510"><span class="ocrx_word" title="bbox 600 460 900 510; x_fsize 12">third</span>
<span class="ocrx_word" title="bbox 950 460 1400 510; x_fsize 12">line</span>
<span class="ocrx_word" title="bbox 1450 460 2100 510; x_fsize 12">ends.</span></span></p>
</div></div></body></html>)";

TEST(FormatAgainTabs, AHangingFirstLineGetsBackTheOneTabThatTheFirstRunPutInFrontOfItsGap) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(std::string(kHangingNote), "note").front()));
  const std::u16string first = LettersOf(page);
  ASSERT_NE(first.find(u"Note\t\tthis is longer"), std::u16string::npos) << Utf8Str(first);

  for (int run = 2; run <= 4; ++run) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(Utf8Str(LettersOf(page)), Utf8Str(first)) << "run " << run;
  }
}

// Two columns whose first ends in a paragraph that goes on in the second: the first run parts its last word from the
// second column's first with a blank of its own behind the line's end, and makes the paragraph's mark of that blank.
// Formatted again, the page keeps both blanks, also where this run does not read the paragraph as going on: a report
// page's footer, a title over the page number set in the body's size at the foot of the first column, which the first
// run took for the end of that column.
TEST(FormatAgainLineEnds, AParagraphThatEndsInTwoBlanksKeepsBoth) {
  const TextStyle body = kBody.Size(11);
  const auto page = [&](bool withFooter, const char* secondColumn) {
    PageBuilder builder({10080, 14400});
    if (withFooter) {
      builder.Zone({857, 1100, 8300, 1800}).Paragraph("Chapter 6: Regional Framework", body).Tight();
      builder.Zone({857, 13100, 8300, 14300}).Paragraph("Behavioral Economics Practicum", body).Tight();
      builder.Zone({857, 13330, 8300, 14300}).Paragraph("11", body).Tight();
    }
    builder.Columns({857, 1770, 8300, 12900}, {"History", secondColumn}, body.Justified());
    return builder;
  };
  const std::tuple<const char*, PageBuilder, std::u16string> cases[] = {
      {"a column that goes on in the next", page(false, "on a"), u" \non a"},
      {"a footer at the foot of the first column", page(true, "On a"), u"Practicum 11 \nOn a"},
  };
  for (const auto& [name, builder, seam] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage formatted = document.Add(builder);
    const std::u16string first = LettersOf(formatted);
    ASSERT_NE(first.find(seam), std::u16string::npos) << Utf8Str(first);

    for (int run = 2; run <= 4; ++run) {
      ASSERT_EQ(document.Formatter().FormatPageInPlace(formatted.Id()), RECERR::Ok);
      EXPECT_EQ(Utf8Str(LettersOf(formatted)), Utf8Str(first)) << "run " << run;
    }
  }
}

// A word that a run set on across a line end, as the page's text shows it: joined again.
bool ShowsWord(const FormattedPage& page, std::string_view word) {
  return std::ranges::any_of(WordsOf(page), [word](const std::string& shown) { return shown.starts_with(word); });
}

// The letters with every line feed and carriage return read as a space.
std::u16string Blanked(std::u16string letters) {
  std::ranges::replace_if(
      letters, [](char16_t code) { return code == u'\n' || code == u'\r'; }, u' ');
  return letters;
}

// Pages on which the first run joins a word across a line end, as "lamp-" and "lighters", and joins the page's zones
// into one area. Formatted again, the lines' edges are measured in that area, and the area cut would part the word.
// Filler words, 24 pixels a letter.
constexpr std::array<std::string_view, 50> kFiller = {
    "the",     "of",      "and",     "a",       "to",     "in",     "is",       "was",      "that",   "for",
    "on",      "with",    "as",      "by",      "at",     "from",   "his",      "her",      "they",   "this",
    "which",   "but",     "not",     "are",     "be",     "had",    "all",      "river",    "stone",  "harbour",
    "lantern", "meadow",  "orchard", "village", "market", "bridge", "window",   "garden",   "winter", "summer",
    "evening", "morning", "letter",  "copper",  "silver", "timber", "carriage", "shepherd", "weaver", "ledger"};
constexpr int kLetterWidth = 24;
constexpr int kWordGap = 26;

int WidthOf(std::string_view word) { return kLetterWidth * static_cast<int>(word.size()); }

// Between `first` and `last` where they are given, filler words from `next` on as many as fit, spread to fill the line.
std::string HocrLine(tagRECT line, int fontSize, size_t next, std::string_view first = {}, std::string_view last = {}) {
  std::vector<std::string_view> words;
  if (!first.empty()) words.push_back(first);
  int x = line.left + (first.empty() ? 0 : WidthOf(first) + kWordGap);
  const int end = line.right - (last.empty() ? 0 : WidthOf(last) + kWordGap);
  for (; x + WidthOf(kFiller[next % kFiller.size()]) <= end; ++next) {
    words.push_back(kFiller[next % kFiller.size()]);
    x += WidthOf(words.back()) + kWordGap;
  }
  if (!last.empty()) words.push_back(last);
  int inked = 0;
  for (const std::string_view word : words) inked += WidthOf(word);
  const int gaps = static_cast<int>(words.size()) - 1;
  std::string spans;
  int before = 0;
  for (int i = 0; i <= gaps; ++i) {
    const int from = line.left + before + (gaps > 0 ? (Width(line) - inked) * i / gaps : 0);
    spans += StrFormat(R"(<span class="ocrx_word" title="bbox %d %d %d %d; x_fsize %d">%s</span>)", from, line.top,
                       from + WidthOf(words[i]), line.bottom, fontSize, words[i]);
    before += WidthOf(words[i]);
  }
  const int right = gaps > 0 ? line.right : line.left + inked;
  return StrFormat(R"(<span class="ocr_line" title="bbox %d %d %d %d; baseline 0 -12">%s</span>)", line.left, line.top,
                   right, line.bottom, spans) +
         "\n";
}

std::string HocrZone(tagRECT zone, const std::string& lines) {
  return StrFormat(R"(<div class="ocr_carea" title="bbox %d %d %d %d">%s</div>)", zone.left, zone.top, zone.right,
                   zone.bottom, lines) +
         "\n";
}

std::string HocrPage(const std::string& zones) {
  return R"(<html><body><div class="ocr_page" title="bbox 0 0 1553 2607; scan_res 300 300">)" + zones +
         "</div></body></html>";
}

// Scanned at a slight slant: a heading line, a narrow zone beside its end and a rule under it, over a column of
// justified lines, each of which starts and ends 2.25 pixels further left than the one above. Formatted again, the
// lines' edges fall into steps, and the cut takes each run of four lines or more on one step for a block of its own:
// here a run starts right behind the hyphen, or, where the line after the hyphen reaches out to the heading's right
// edge, a run ends at it.
std::string AskewPage(int lineCount, int hyphenAt, bool restReachesOut) {
  constexpr int kTop = 419, kPitch = 64, kLeft = 275, kRight = 1279;
  const auto shift = [](int line) { return 9 * line / 4; };
  std::string lines;
  for (int line = 0; line < lineCount; ++line) {
    tagRECT box{kLeft - shift(line), kTop + kPitch * line, kRight - shift(line), kTop + kPitch * (line + 1)};
    if (restReachesOut && line == hyphenAt + 1) box.right = kRight;
    if (line == lineCount - 1) box.right = 1132;
    lines += HocrLine(box, 16, 3 * line + 1, line == hyphenAt + 1 ? "lighters" : "", line == hyphenAt ? "lamp-" : "");
  }
  return HocrPage(HocrZone({157, 258, 1279, 344}, HocrLine({157, 258, 1279, 344}, 21, 0)) +
                  HocrZone({1156, 325, 1275, 386}, HocrLine({1156, 325, 1275, 386}, 15, 0, "after")) +
                  R"(<div class="ocr_separator" title="bbox 179 394 1252 423"></div>)" +
                  HocrZone({kLeft - shift(lineCount - 1), kTop, kRight, kTop + kPitch * lineCount}, lines));
}

// An old book's page: a running head of page number and title, a column set by hand, whose lines start a few pixels
// apart, with the indented first line of a paragraph in it, and under the column's last line, which ends in the hyphen,
// the catchword that goes on with the word. Formatted again, the catchword starts far off the common left edge, like
// the first line of a paragraph.
std::string BookPage() {
  constexpr int kLefts[] = {428, 427, 434, 424, 431, 496, 428, 435, 425, 432, 422};
  constexpr int kTop = 984, kPitch = 64, kLines = static_cast<int>(std::size(kLefts)), kRight = 1416;
  std::string lines;
  for (int line = 0; line < kLines; ++line) {
    lines += HocrLine({kLefts[line], kTop + kPitch * line, kRight, kTop + kPitch * (line + 1)}, 16, 3 * line + 1, "",
                      line == kLines - 1 ? "lamp-" : "");
  }
  const int bottom = kTop + kPitch * kLines;
  return HocrPage(HocrZone({265, 136, 300, 193}, HocrLine({265, 136, 300, 193}, 16, 0, "4")) +
                  HocrZone({401, 124, 1232, 190}, HocrLine({401, 124, 1232, 190}, 18, 5)) +
                  HocrZone({422, kTop, 1421, bottom}, lines) +
                  HocrZone({1180, bottom, 1372, bottom + kPitch},
                           HocrLine({1180, bottom, 1372, bottom + kPitch}, 15, 0, "lighters")));
}

// Pages that show "lamplighters" joined across a line end, which a second run measures in other edges, by name.
std::vector<std::pair<std::string, std::string>> PagesOfAJoinedWord() {
  return {{"a block behind the hyphen", AskewPage(13, 7, false)},
          {"a block up to the hyphen", AskewPage(16, 12, true)},
          {"a catchword", BookPage()}};
}

TEST(FormatAgainJoins, AWordJoinedAcrossALineEndStaysOneWhenTheEdgesMove) {
  for (const auto& [name, hocr] : PagesOfAJoinedWord()) {
    SCOPED_TRACE(name);
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page = document.Add(std::move(ParseHocr(hocr, name).front()));
    ASSERT_TRUE(ShowsWord(page, "lamplighters")) << page;
    const std::u16string first = LettersOf(page);

    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
    for (const FormattedPage& again : {copy, page}) {
      EXPECT_TRUE(ShowsWord(again, "lamplighters")) << again;
      // The layout may end a paragraph elsewhere, at a space, but adds and drops no letter.
      EXPECT_EQ(Utf8Str(Blanked(LettersOf(again))), Utf8Str(Blanked(first)));
    }
  }
}

// Ragged lines in one zone from `left` to a few pixels short of `right`, and a short last line. The fifth line ends in
// "lamp-", `shortfall` pixels short of `right`, and the next goes on with "posts".
std::string RaggedPage(int left, int right, int shortfall) {
  constexpr int kRags[] = {0, 22, 8, 35, 0, 3, 27, 11, 40, 18};
  constexpr int kTop = 600, kPitch = 64, kLines = static_cast<int>(std::size(kRags)), kHyphenAt = 4;
  std::string lines;
  for (int line = 0; line < kLines; ++line) {
    const int end = line == kLines - 1 ? left + 500 : right - (line == kHyphenAt ? shortfall : kRags[line]);
    lines += HocrLine({left, kTop + kPitch * line, end, kTop + kPitch * (line + 1) - 10}, 12, 3 * line + 1,
                      line == kHyphenAt + 1 ? "posts" : "", line == kHyphenAt ? "lamp-" : "");
  }
  return HocrPage(HocrZone({left, kTop, right, kTop + kPitch * kLines}, lines));
}

// Within an incremental section a page formatted again takes its column from the pages around it. The page before
// this one is set a little wider, and the lines' room at the right grows with it: the line that ends in "lamp-", short
// of the edge but not so short that the first run took it for the last line of a paragraph, now falls short as one.
TEST(FormatAgainJoins, AWordJoinedAcrossALineEndStaysOneWhenTheColumnComesFromThePageBefore) {
  TestDocument document;
  PageFormatter& formatter = document.Formatter();
  document.Add(std::move(ParseHocr(RaggedPage(180, 1320, 14), "wider").front()));
  const FormattedPage page = document.Add(std::move(ParseHocr(RaggedPage(200, 1300, 172), "ragged").front()));
  ASSERT_TRUE(ShowsWord(page, "lampposts")) << page;
  const std::u16string first = LettersOf(page);
  const FormattedPage copy(document.AddEmptyPage());

  ASSERT_EQ(StartIncrementalSection(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage& again : {copy, page}) {
    EXPECT_TRUE(ShowsWord(again, "lampposts")) << again;
    EXPECT_EQ(Utf8Str(Blanked(LettersOf(again))), Utf8Str(Blanked(first)));
  }
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
}

// The other way round: formatted first within a section, beside the wider page, the line that ends in "lamp-" falls
// short as the last line of a paragraph, and the run ends the paragraph there and shows the hyphen. Formatted again
// on its own, the run sets the two lines one behind the other, and the page still reads as it did.
TEST(FormatAgainJoins, AWordPartedAtALineEndStaysAsThePageShowedItWhenItsLinesAreSetTogetherAgain) {
  TestDocument document;
  PageFormatter& formatter = document.Formatter();
  const LS_OBJID storage = document.Storage();
  const FormattedPage wider(document.AddEmptyPage());
  const FormattedPage page(document.AddEmptyPage());
  ASSERT_EQ(StartIncrementalSection(kGetSID(), storage, nullptr, nullptr), RECERR::Ok);
  for (const auto& [formatted, hocr] :
       {std::pair{wider.Id(), RaggedPage(180, 1320, 14)}, std::pair{page.Id(), RaggedPage(200, 1300, 172)}}) {
    CPage scan = std::move(ParseHocr(hocr, "ragged").front());
    ASSERT_EQ(formatter.FormatRecognizedPage(&scan, formatted), RECERR::Ok);
    ASSERT_EQ(UpdatePage(kGetSID(), storage, formatted, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  }
  ASSERT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
  ASSERT_FALSE(ShowsWord(page, "lampposts")) << page;
  const Words first = WordsOf(page);
  const std::u16string letters = LettersOf(page);

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage& again : {copy, page}) {
    EXPECT_EQ(WordsOf(again), first) << again;
    EXPECT_EQ(Utf8Str(Blanked(LettersOf(again))), Utf8Str(Blanked(letters)));
  }
}

// A page stored as its physical layer alone was never formatted: formatted, it reads as a first run of it, text and
// outline, also where the first run ends a paragraph at a line-end hyphen, which a run that keeps what a formatted
// page showed would join to the word behind it.
TEST(FormatAgainUnformatted, APageSavedWithoutFormattingFormatsAsAFirstRun) {
  for (const int shortfall : {14, 172, 420}) {
    SCOPED_TRACE(shortfall);
    TestDocument document;
    const std::string hocr = RaggedPage(200, 1300, shortfall);
    CPage scan = std::move(ParseHocr(hocr, "ragged").front());
    CPage same = std::move(ParseHocr(hocr, "ragged").front());
    const LS_OBJID first = document.AddEmptyPage(), physical = document.AddEmptyPage();
    ASSERT_EQ(document.Formatter().FormatRecognizedPage(&scan, first), RECERR::Ok);
    ASSERT_EQ(HPage2PhysDorvuID(&same, physical), RECERR::Ok);

    ASSERT_EQ(document.Formatter().FormatPageInPlace(physical), RECERR::Ok);

    EXPECT_EQ(from_store::PageText(physical), from_store::PageText(first));
    EXPECT_EQ(from_store::PageOutline(physical), from_store::PageOutline(first));
  }
}

// The page's state is the host's to write: a formatted page whose state no longer says so keeps, formatted again, what
// it showed, as it does with the state set. The pages are those of the joins above.
TEST(FormatAgainUnformatted, AFormattedPageWhoseStateAHostClearedFormatsAsWithItSet) {
  for (const auto& [name, hocr] : PagesOfAJoinedWord()) {
    SCOPED_TRACE(name);
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page = document.Add(std::move(ParseHocr(hocr, name).front()));
    const LS_OBJID marked = document.AddEmptyPage(), unmarked = document.AddEmptyPage();
    ASSERT_EQ(formatter.FormatPage(page.Id(), marked), RECERR::Ok);

    L_PGSetPageState(page.Id(), page.State() & ~L_PS_PAGE_FORMATTED);
    ASSERT_EQ(formatter.FormatPage(page.Id(), unmarked), RECERR::Ok);

    EXPECT_EQ(from_store::PageText(unmarked), from_store::PageText(marked));
    EXPECT_EQ(from_store::PageOutline(unmarked), from_store::PageOutline(marked));
  }
}

// Whether a hyphen that ends a paragraph's letters is marked soft, and so hidden from the text that the page shows.
bool HidesAHyphenAtAParagraphsEnd(const FormattedPage& page) {
  for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
    const std::vector<_LS_LETTER> letters = from_store::ReadLetters(paragraph.id);
    for (size_t index = 0; index + 1 < letters.size(); ++index) {
      const bool endsIt = index + 2 == letters.size() || (letters[index + 1].makeUp & L_MU_ENDOFPARA) != 0;
      if (letters[index].charCode == u'-' && endsIt && (letters[index].makeUp & L_MU_SOFTHYPHEN) != 0) return true;
    }
  }
  return false;
}

// Each paragraph's letters as the store gives them to a host: code and make-up.
std::vector<std::vector<std::pair<char16_t, uint32_t>>> LettersInStore(const FormattedPage& page) {
  std::vector<std::vector<std::pair<char16_t, uint32_t>>> paragraphs;
  for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
    paragraphs.emplace_back();
    for (const _LS_LETTER& letter : from_store::ReadLetters(paragraph.id)) {
      paragraphs.back().emplace_back(letter.charCode, letter.makeUp);
    }
  }
  return paragraphs;
}

// The first run ends a paragraph at the line that ends in "lamp-", far short of the edge: the page shows the hyphen as
// a plain one, and the next paragraph begins with "posts". Formatted again and again, in place or into another page,
// the page reads so still: the hyphen stays plain, and the two words stay apart. A host that reads the letters from
// the store finds them as the first run stored them, the hyphen and the paragraph's end marked as they were.
TEST(FormatAgainJoins, AHyphenThatEndsAParagraphStaysPlain) {
  TestDocument document;
  PageFormatter& formatter = document.Formatter();
  const FormattedPage page = document.Add(std::move(ParseHocr(RaggedPage(200, 1300, 420), "ragged").front()));
  ASSERT_FALSE(ShowsWord(page, "lampposts")) << page;
  ASSERT_TRUE(ShowsWord(page, "lamp-")) << page;
  const std::vector<std::string> texts = page.Texts();
  const auto letters = LettersInStore(page);

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  for (int run = 2; run <= 3; ++run) ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage& again : {copy, page}) {
    EXPECT_EQ(again.Texts(), texts) << again;
    EXPECT_FALSE(HidesAHyphenAtAParagraphsEnd(again));
    EXPECT_EQ(LettersInStore(again), letters);
  }
}

// A report's column ends in "es-", and the word goes on at the top of the column beside it. The first run ends the
// paragraph at the hyphen, links it on into the next column's and makes the hyphen soft, with a blank behind it that
// ends the line too. Formatted again, that blank would be a line of its own with no word, and be lost.
constexpr std::string_view kWordGoingOnInTheNextColumn = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2550 6600; scan_res 300 300">
<div class="ocr_carea" title="bbox 267 280 1233 737"><span class="ocr_line" title="bbox 267 280 1194 331; baseline 0 -12"><span class="ocrx_word" title="bbox 267 280 426 331; x_fsize 14">tweets,</span></span></div>
<div class="ocr_carea" title="bbox 190 2310 2207 2357"><span class="ocr_line" title="bbox 190 2310 2207 2357; baseline 0 -11"><span class="ocrx_word" title="bbox 190 2310 326 2357; x_fsize 12">Figure</span></span></div>
<div class="ocr_carea" title="bbox 2364 3222 2393 3248"><span class="ocr_line" title="bbox 2364 3222 2393 3248; baseline 0 -6"><span class="ocrx_word" title="bbox 2364 3222 2393 3248; x_fsize 7">29</span></span></div>
<div class="ocr_carea" title="bbox 297 3580 1211 4679"><span class="ocr_line" title="bbox 297 3580 1157 3627; baseline 0 -11"><span class="ocrx_word" title="bbox 297 3580 372 3627; x_fsize 13">this</span></span></div>
<div class="ocr_carea" title="bbox 1339 3580 2253 4274"><span class="ocr_line" title="bbox 1339 3580 2207 3628; baseline 0 -11"><span class="ocrx_word" title="bbox 1339 3580 1489 3628; x_fsize 13">tremist</span></span></div>
<div class="ocr_photo" title="bbox 310 5051 1188 5809"></div>
<div class="ocr_carea" title="bbox 297 5932 1211 6327">
<span class="ocr_line" title="bbox 297 5932 1142 5982; baseline 0 -12"><span class="ocrx_word" title="bbox 297 5932 343 5982; x_fsize 13">In</span></span>
<span class="ocr_line" title="bbox 297 6220 1159 6270; baseline 0 -12"><span class="ocrx_word" title="bbox 1094 6220 1159 6270; x_fsize 13">es-</span></span>
</div>
</div></body></html>)";

TEST(FormatAgainLineEnds, TheBlankBehindASoftHyphenThatEndsAParagraphLinkedOnStays) {
  const ModelCheckLog check;
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kWordGoingOnInTheNextColumn, "columns").front()));
  const std::u16string first = LettersOf(page);
  ASSERT_NE(first.find(u"es- \n"), std::u16string::npos) << Utf8Str(first);

  ExpectLettersStay(document, page, 3);
  EXPECT_THAT(check.Findings(), testing::IsEmpty());
}

// A report's page, cut down. The first run joins the text under the picture, which ends in "ex-", and the running
// footer under it into one area below the columns, and links the line at the first column's top on into the second
// column. A document pass of the page twice takes the footer out of that area; formatted again, the page is cut into
// other columns, which set the text under the picture at the first column's foot, above the one that the page showed
// going on from elsewhere.
constexpr std::string_view kTextUnderAPictureAboveAFooter = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 297 280 1211 1379"><span class="ocr_line" title="bbox 297 455 1025 502; baseline 0 -11"><span class="ocrx_word" title="bbox 297 455 372 502; x_fsize 13">had</span></span></div>
<div class="ocr_carea" title="bbox 1339 280 2253 974"><span class="ocr_line" title="bbox 1339 280 2207 328; baseline 0 -11"><span class="ocrx_word" title="bbox 1339 280 1489 328; x_fsize 13">tremist</span></span></div>
<div class="ocr_carea" title="bbox 1339 1071 2253 1815"><span class="ocr_line" title="bbox 1339 1071 2181 1117; baseline 0 -11"><span class="ocrx_word" title="bbox 1339 1071 1615 1117; x_fsize 12">Significantly,</span></span></div>
<div class="ocr_photo" title="bbox 310 1751 1188 2509"></div>
<div class="ocr_carea" title="bbox 1339 1913 2253 2605">
<span class="ocr_line" title="bbox 1339 1971 2169 2021; baseline 0 -12"><span class="ocrx_word" title="bbox 1339 1971 1554 2021; x_fsize 13">Indonesia</span><span class="ocrx_word" title="bbox 1878 1971 1946 2021; x_fsize 13">the</span></span>
<span class="ocr_line" title="bbox 1339 2029 2236 2079; baseline 0 -12"><span class="ocrx_word" title="bbox 1339 2029 1385 2079; x_fsize 13">of</span><span class="ocrx_word" title="bbox 1941 2029 2121 2079; x_fsize 13">schools,</span></span>
</div>
<div class="ocr_carea" title="bbox 297 2632 1211 3027">
<span class="ocr_line" title="bbox 297 2690 1141 2740; baseline 0 -12"><span class="ocrx_word" title="bbox 297 2690 322 2740; x_fsize 13">a</span></span>
<span class="ocr_line" title="bbox 297 2747 1163 2797; baseline 0 -12"><span class="ocrx_word" title="bbox 297 2747 340 2797; x_fsize 13">ly</span></span>
<span class="ocr_line" title="bbox 297 2862 1160 2912; baseline 0 -12"><span class="ocrx_word" title="bbox 297 2862 531 2912; x_fsize 13">statements</span><span class="ocrx_word" title="bbox 1065 2862 1160 2912; x_fsize 13">they</span></span>
<span class="ocr_line" title="bbox 297 2920 1159 2970; baseline 0 -12"><span class="ocrx_word" title="bbox 555 2920 767 2970; x_fsize 13">intolerant</span><span class="ocrx_word" title="bbox 781 2920 944 2970; x_fsize 13">content</span><span class="ocrx_word" title="bbox 957 2920 1080 2970; x_fsize 13">being</span></span>
<span class="ocr_line" title="bbox 297 2977 1211 3027; baseline 0 -12"><span class="ocrx_word" title="bbox 297 2977 454 3027; x_fsize 13">poused</span><span class="ocrx_word" title="bbox 524 2977 592 3027; x_fsize 13">the</span><span class="ocrx_word" title="bbox 606 2977 753 3027; x_fsize 13">offline</span><span class="ocrx_word" title="bbox 767 2977 890 3027; x_fsize 13">space</span><span class="ocrx_word" title="bbox 904 2977 959 3027; x_fsize 13">by</span><span class="ocrx_word" title="bbox 973 2977 1127 3027; x_fsize 13">violent</span><span class="ocrx_word" title="bbox 1140 2977 1211 3027; x_fsize 13">ex-</span></span>
</div>
<div class="ocr_carea" title="bbox 1379 2709 1405 2766"><span class="ocr_line" title="bbox 1379 2709 1405 2766; baseline 0 -13"><span class="ocrx_word" title="bbox 1379 2709 1405 2766; x_fsize 15">&quot;</span></span></div>
<div class="ocr_carea" title="bbox 80 3220 1653 3254"><span class="ocr_line" title="bbox 80 3220 1653 3254; baseline 0 -8"><span class="ocrx_word" title="bbox 80 3220 192 3254; x_fsize 9">Gender</span></span></div>
</div></body></html>)";

TEST(FormatAgainLineEnds, AParagraphThatThePageShowedEndingOnItsOwnIsNotLinkedOnWhenAPassLeftOtherColumns) {
  const ModelCheckLog check;
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  for (int copy = 0; copy < 2; ++copy) {
    document.Add(std::move(ParseHocr(kTextUnderAPictureAboveAFooter, "report").front()));
  }
  ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok);
  const FormattedPage page = document.Page(1);
  const auto passed = LettersInStore(page);
  const auto endsInHyphen = [](const from_store::Paragraph& paragraph) { return paragraph.text.ends_with("ex-"); };
  const auto linkOf = [&](const FormattedPage& formatted) {
    const std::vector<from_store::Paragraph> paragraphs = formatted.Paragraphs();
    const auto found = std::ranges::find_if(paragraphs, endsInHyphen);
    EXPECT_NE(found, paragraphs.end()) << formatted;
    LS_OBJID next = L_NULL_ID;
    if (found != paragraphs.end()) L_LPGetNextLPara(found->id, &next);
    return next;
  };
  ASSERT_EQ(linkOf(page), L_NULL_ID) << page;

  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(LettersInStore(page), passed) << page;
  EXPECT_EQ(linkOf(page), L_NULL_ID) << page;
  EXPECT_THAT(check.Findings(), testing::IsEmpty());
}

// The texts of the page's paragraphs, in reading order.
Words ParagraphTexts(const FormattedPage& page) {
  Words texts;
  for (const from_store::Paragraph& paragraph : page.Paragraphs()) texts.push_back(paragraph.text);
  return texts;
}

// The page of the test before, made within a section beside the wider page: its paragraph ends at the line that falls
// short. Its texts are those of its paragraphs.
Words PageMadeInASection(TestDocument& document, LS_OBJID page) {
  const LS_OBJID storage = document.Storage();
  const LS_OBJID wider = document.AddEmptyPage();
  EXPECT_EQ(StartIncrementalSection(kGetSID(), storage, nullptr, nullptr), RECERR::Ok);
  for (const auto& [formatted, hocr] :
       {std::pair{wider, RaggedPage(180, 1320, 14)}, std::pair{page, RaggedPage(200, 1300, 172)}}) {
    CPage scan = std::move(ParseHocr(hocr, "ragged").front());
    EXPECT_EQ(document.Formatter().FormatRecognizedPage(&scan, formatted), RECERR::Ok);
    EXPECT_EQ(UpdatePage(kGetSID(), storage, formatted, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  }
  EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
  return ParagraphTexts(FormattedPage(page));
}

// Formatted again on its own, in place or into another page, and then passed, the run measures the page's lines in a
// narrower column and would set two of its paragraphs together; it keeps those the page showed.
TEST(FormatAgainParagraphs, APageFormattedAgainKeepsTheParagraphsItShowed) {
  TestDocument document;
  PageFormatter& formatter = document.Formatter();
  const FormattedPage page(document.AddEmptyPage());
  const Words paragraphs = PageMadeInASection(document, page.Id());
  ASSERT_EQ(paragraphs.size(), 3u) << page;

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(ParagraphTexts(copy), paragraphs) << copy;
  EXPECT_EQ(ParagraphTexts(page), paragraphs) << page;
  ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(ParagraphTexts(page), paragraphs) << page;
}

// A zone from `left` to `right` with a line for each pair of left and right ends, 64 pixels apart. The line at
// `hyphenAt` ends in "lamp-", and the next goes on with "posts".
std::string LinesPage(int left, int right, std::span<const std::pair<int, int>> lines, int hyphenAt = -1) {
  constexpr int kTop = 600, kPitch = 64;
  std::string text;
  for (int line = 0; line < std::ssize(lines); ++line) {
    const auto [from, to] = lines[line];
    text += HocrLine({from, kTop + kPitch * line, to, kTop + kPitch * (line + 1) - 10}, 12, 3 * line + 1,
                     line == hyphenAt + 1 ? "posts" : "", line == hyphenAt ? "lamp-" : "");
  }
  return HocrPage(HocrZone({left, kTop, right, kTop + kPitch * static_cast<int>(lines.size())}, text));
}

// Lines set about the middle of the column, as on a title page, each as wide as the words it holds.
constexpr std::pair<int, int> kCentredLines[] = {{375, 1125}, {225, 1275}, {218, 1282}, {206, 1294},
                                                 {355, 1145}, {282, 1218}, {330, 1170}, {275, 724}};
// An old treatise set by hand: the lines start and end a few pixels apart, and the line that ends in the hyphen is a
// little shorter than those around it.
constexpr std::pair<int, int> kHandSetLines[] = {{241, 1268}, {246, 1213}, {225, 1157},
                                                 {203, 1213}, {241, 1163}, {220, 1213}};
constexpr std::pair<int, int> kWiderLines[] = {{150, 1311}, {150, 1346}, {150, 1325},
                                               {150, 1300}, {150, 1290}, {150, 478}};
constexpr std::pair<int, int> kJustifiedLines[] = {{180, 1306}, {180, 1305}, {180, 1300}, {180, 1290}, {180, 1309},
                                                   {180, 1307}, {180, 1304}, {180, 1296}, {180, 1284}, {180, 1300},
                                                   {180, 1305}, {180, 1304}, {180, 1299}, {180, 1306}};

// A document of three pages, the one in the middle with the joined word. A call on the document leaves the formatter
// of the document in place, and a page formatted again then takes its column from the pages around it, which are set
// wider: the paragraph's lines now stand apart from the column's edges. The lines set about the middle make a centred
// paragraph, whose lines end in soft breaks; in the treatise the line that ends in the hyphen ends early enough for
// the next line's first word to fit behind it, as the last line of a paragraph does.
TEST(FormatAgainJoins, AWordJoinedAcrossALineEndStaysOneAfterACallOnTheDocument) {
  using Pages = std::array<LS_OBJID, 3>;
  const std::pair<const char*, std::function<void(const Pages&, LS_OBJID)>> calls[] = {
      {"a page removed",
       [](const Pages& pages, LS_OBJID storage) {
         EXPECT_EQ(RemovePageFromStorage(kGetSID(), storage, pages[2], nullptr, nullptr, nullptr, 0), RECERR::Ok);
       }},
      {"two pages change places",
       [](const Pages& pages, LS_OBJID storage) {
         EXPECT_EQ(ChangePageOrder(kGetSID(), storage, pages[0], pages[2], nullptr, nullptr), RECERR::Ok);
       }},
      {"a page moved to the front",
       [](const Pages& pages, LS_OBJID storage) {
         EXPECT_EQ(MovePage(kGetSID(), storage, pages[2], L_NULL_ID, nullptr, nullptr), RECERR::Ok);
       }},
      {"the document pass, then a section",
       [](const Pages&, LS_OBJID storage) {
         EXPECT_EQ(DocFormatter(kGetSID(), storage, nullptr, nullptr), RECERR::Ok);
         EXPECT_EQ(StartIncrementalSection(kGetSID(), storage, nullptr, nullptr), RECERR::Ok);
       }},
  };
  const std::pair<const char*, std::string> scans[] = {
      {"lines set about the middle", LinesPage(200, 1300, kCentredLines, 5)},
      {"a treatise set by hand", LinesPage(200, 1300, kHandSetLines, 2)}};
  for (const auto& [scanName, hocr] : scans) {
    for (const auto& [callName, call] : calls) {
      SCOPED_TRACE(std::string(scanName) + ", " + callName);
      TestDocument document;
      PageFormatter& formatter = document.Formatter();
      const Pages pages = {
          document.Add(std::move(ParseHocr(LinesPage(150, 1350, kWiderLines), "wider").front())).Id(),
          document.Add(std::move(ParseHocr(hocr, scanName).front())).Id(),
          document.Add(std::move(ParseHocr(LinesPage(180, 1320, kJustifiedLines), "after").front())).Id()};
      const FormattedPage page(pages[1]);
      ASSERT_TRUE(ShowsWord(page, "lampposts")) << page;
      const std::u16string first = LettersOf(page);

      call(pages, document.Storage());
      const FormattedPage copy(document.AddEmptyPage());
      ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
      ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
      for (const FormattedPage& again : {copy, page}) {
        EXPECT_TRUE(ShowsWord(again, "lampposts")) << again;
        EXPECT_EQ(Utf8Str(Blanked(LettersOf(again))), Utf8Str(Blanked(first)));
      }
      EndIncrementalSection(document.Storage(), nullptr, nullptr);
    }
  }
}

// Words in type of `points`, each a box of its own, on a line from `left` at `top`.
std::string WordsLine(int left, int top, int points, const std::vector<std::string_view>& words) {
  std::string spans;
  int x = left;
  for (const std::string_view word : words) {
    const int width = 2 * points * static_cast<int>(word.size()) + 2;
    spans +=
        StrFormat(R"(<span class="ocrx_word" title="bbox %d %d %d %d; x_font Times New Roman; x_fsize %d">%s</span>)",
                  x, top, x + width, top + 3 * points, points, word);
    x += width + points + 1;
  }
  return StrFormat(R"(<span class="ocr_line" title="bbox %d %d %d %d; baseline 0 -10">%s</span>)", left, top,
                   x - points - 1, top + 3 * points, spans);
}

// A report page: a running title with its page number in a zone of its own far to the right, and footer zones. The
// first run sets the title and its number in one band as wide as the page, and the footer's lines in a column as
// wide; formatted again, the title and number are one zone, and the footer's column is only as wide as its longer
// line.
std::string ReportPageWithFooter(const std::string& footer) {
  return StrFormat(
      R"(<html><body><div class="ocr_page" title="bbox 0 0 1748 2480; scan_res 300 300">%s%s%s</div></body></html>)",
      HocrZone({240, 150, 950, 183}, WordsLine(240, 150, 11, {"Annual", "report", "of", "the", "harbour", "board"})),
      HocrZone({1460, 150, 1528, 183}, WordsLine(1460, 150, 11, {"100"})), footer);
}

// The page's paragraphs and the line breaks within them stay as the first run made them: the short first line of the
// footer, which the column formatted again seems to fill, neither takes the next paragraph into its own nor loses the
// line break behind it, and no paragraph that the first run made is parted where the run formatted again would cut it.
TEST(FormatAgainCuts, ParagraphsAndLineBreaksStayAsThePageShowedThem) {
  const std::pair<const char*, std::string> footers[] = {
      {"a list item over a paragraph",
       HocrZone({240, 2150, 680, 2240},
                WordsLine(240, 2150, 11, {"-", "100", "-"}) + WordsLine(240, 2205, 11, {"Harbour", "board"}))},
      {"two lines of one paragraph",
       HocrZone({240, 2150, 680, 2240}, WordsLine(240, 2150, 9, {"Harbour", "board", "of", "the", "town"}) +
                                            WordsLine(240, 2198, 9, {"Page", "100"}))},
      {"a paragraph over two centred zones",
       HocrZone({240, 400, 1490, 543},
                WordsLine(240, 400, 11, {"or", "salt,", "and", "all", "but", "two", "left", "again", "on", "the"}) +
                    WordsLine(240, 455, 11, {"masters", "had", "named.", "Three", "hundred", "ships", "called", "at"}) +
                    WordsLine(240, 510, 11, {"this", "year,", "forty", "more", "than", "in", "the"})) +
           HocrZone({777, 2333, 978, 2363}, WordsLine(777, 2333, 10, {"Page", "4", "of", "4"})) +
           HocrZone({748, 2389, 1003, 2419}, WordsLine(748, 2389, 10, {"Annual", "report"}))},
  };
  for (const auto& [name, footer] : footers) {
    SCOPED_TRACE(name);
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page(document.AddEmptyPage());
    CPage scan = std::move(ParseHocr(ReportPageWithFooter(footer), "report").front());
    ASSERT_EQ(formatter.FormatRecognizedPage(&scan, page.Id()), RECERR::Ok);
    const std::vector<std::string> texts = page.Texts();
    const std::u16string letters = LettersOf(page);

    ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.Texts(), texts) << page;
    EXPECT_EQ(Utf8Str(LettersOf(page)), Utf8Str(letters));
  }
}

// A line for each word, at the given box.
std::string OneWordLines(std::initializer_list<std::pair<tagRECT, std::string_view>> lines) {
  std::string text;
  for (const auto& [box, word] : lines) {
    text += StrFormat(R"(<span class="ocr_line" title="bbox %d %d %d %d">)"
                      R"(<span class="ocrx_word" title="bbox %d %d %d %d">%s</span></span>)",
                      box.left, box.top, box.right, box.bottom, box.left, box.top, box.right, box.bottom, word);
  }
  return text;
}

// An old grammar: a paragraph over the page's width, and under it a short heading beside a brace that opens on a list
// of one word a line. The first run makes a table of heading, brace and list, and reads the list's lines as running
// text in two paragraphs. Formatted again, the page stores that table as one zone as wide as the page, in which the
// list's lines look too short for running text: they would read as broken by hand, a line break behind each word.
std::string GrammarPage() {
  return R"(<html><body><div class="ocr_page" title="bbox 0 0 1756 2440; scan_res 300 300">)" +
         HocrZone({137, 618, 1421, 730},
                  WordsLine(137, 618, 18, {"Every", "word", "that", "names", "a", "thing", "is", "a", "noun,", "as"}) +
                      WordsLine(139, 675, 18, {"house", "or", "river."})) +
         R"(<div class="ocr_photo" title="bbox 560 719 598 1055"></div>)" +
         HocrZone({593, 730, 852, 1039}, OneWordLines({{{601, 730, 794, 773}, "Kind."},
                                                       {{599, 781, 852, 834}, "Degree."},
                                                       {{593, 833, 727, 875}, "Gender"},
                                                       {{600, 886, 797, 930}, "Number"},
                                                       {{599, 936, 737, 995}, "Form"},
                                                       {{600, 994, 715, 1039}, "Case"}})) +
         HocrZone({137, 831, 553, 886}, WordsLine(137, 831, 18, {"A", "noun", "has", "six"})) + "</div></body></html>";
}

TEST(FormatAgainLineEnds, LinesThatSeemBrokenByHandWhenFormattedAgainKeepTheLineEndsThePageShowed) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(GrammarPage(), "grammar").front()));
  const std::u16string first = LettersOf(page);
  ASSERT_NE(first.find(u"Kind. Degree. Gender Number"), std::u16string::npos) << Utf8Str(first);

  ExpectLettersStay(document, page, 3);
}

// Two columns, which the first run reads left and then right. A host then leads the reading order through the right
// column first: it moves the right column's paragraph in front of the left column's in their group. Formatted again,
// the run finds the two columns anew, and the page reads as it was stored, the right column first.
TEST(FormatAgainOrder, APageReadsItsParagraphsInTheOrderOfItsStoredReadingOrder) {
  const ModelCheckLog check;
  PageBuilder builder;
  builder.Columns({1440, 1440, 10800, 8000}, {"Left column", "Right column"}, kBody.Justified());
  TestDocument document;
  PageFormatter& formatter = document.Formatter();
  const FormattedPage page = document.Add(builder);
  const from_store::Paragraph left = page.Paragraph("Left"), right = page.Paragraph("Right");
  ASSERT_EQ(page.FirstWords(), (Words{"Left", "Right"}));
  const LS_OBJID from = GroupOf(page, right.id), to = GroupOf(page, left.id);
  ASSERT_TRUE(from && to);
  ASSERT_EQ(L_LGDeleteLParaId(from, right.id), RECERR::Ok);
  ASSERT_EQ(L_LGInsertLParaId(to, L_NULL_ID, right.id), RECERR::Ok);
  ASSERT_EQ(page.FirstWords(), (Words{"Right", "Left"}));
  const Words texts = ParagraphTexts(page);

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage& again : {copy, page}) {
    EXPECT_EQ(again.FirstWords(), (Words{"Right", "Left"})) << again;
    EXPECT_EQ(ParagraphTexts(again), texts);
  }
  EXPECT_THAT(check.Findings(), testing::IsEmpty());
}

// An old book's page: a running head with its number, the text in two zones, a note in the margin beside the first,
// and the catchword at the foot in two zones of its own. The first run joins the text zones into one area, and the
// catchword's into another, which it reads after the note. The page stores those two areas as its zones, and formatted
// again the catchword's now meets the text's: joined, the catchword would read in the text's block, ahead of the note.
constexpr std::string_view kCatchwordUnderTheText = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 1124 1833; scan_res 300 300">
<div class="ocr_carea" title="bbox 305 107 631 158"><span class="ocr_line" title="bbox 305 107 631 158; baseline 0 -10"><span class="ocrx_word" title="bbox 305 107 551 158; x_fsize 12">LIBER</span></span></div>
<div class="ocr_carea" title="bbox 865 125 895 164"><span class="ocr_line" title="bbox 865 125 895 164; baseline 0 -5"><span class="ocrx_word" title="bbox 865 125 895 164; x_fsize 9">5</span></span></div>
<div class="ocr_carea" title="bbox 97 172 884 604"><span class="ocr_line" title="bbox 97 172 884 238; baseline 0 -23"><span class="ocrx_word" title="bbox 97 173 231 216; x_fsize 13">ficiem</span></span></div>
<div class="ocr_carea" title="bbox 906 229 1030 326">
<span class="ocr_line" title="bbox 907 229 1030 270; baseline 0 -3"><span class="ocrx_word" title="bbox 907 229 1030 270; x_fsize 10">Superfi-</span></span>
<span class="ocr_line" title="bbox 906 286 967 326; baseline 0 -7"><span class="ocrx_word" title="bbox 906 286 967 326; x_fsize 10">cies.</span></span>
</div>
<div class="ocr_carea" title="bbox 100 603 882 1518"><span class="ocr_line" title="bbox 179 603 882 657; baseline 0 -14"><span class="ocrx_word" title="bbox 179 603 292 644; x_fsize 13">Aliàs</span></span></div>
<div class="ocr_carea" title="bbox 756 1513 880 1563"><span class="ocr_line" title="bbox 756 1513 880 1563; baseline 0 -6"><span class="ocrx_word" title="bbox 756 1513 880 1563; x_fsize 12">lineis</span></span></div>
<div class="ocr_carea" title="bbox 570 1532 666 1568"><span class="ocr_line" title="bbox 570 1532 666 1568; baseline 0 -12"><span class="ocrx_word" title="bbox 570 1532 595 1558; x_fsize 9">a</span></span></div>
</div></body></html>)";

TEST(FormatAgainOrder, ACatchwordThatTheFirstRunReadAfterANoteStaysThereThoughItsZoneNowMeetsTheText) {
  const ModelCheckLog check;
  TestDocument document;
  PageFormatter& formatter = document.Formatter();
  const FormattedPage page = document.Add(std::move(ParseHocr(kCatchwordUnderTheText, "catchword").front()));
  const Words texts = ParagraphTexts(page);
  ASSERT_EQ(texts.size(), 5u) << page;
  ASSERT_EQ(texts[3], "Superficies.") << page;

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage& again : {copy, page}) EXPECT_EQ(ParagraphTexts(again), texts) << again;
  EXPECT_THAT(check.Findings(), testing::IsEmpty());
}

// Two pages of an old book side by side: the left page's head, text and two notes in its margin, one under the
// other, and the right page's head and a note in its own margin. The first run reads the left notes apart, the right
// note between them. Formatted again from the zones that it stored, the two left notes stand in one frame, which the
// layout would make a single area, and whose group would read both notes as one block.
constexpr std::string_view kNotesInBothMargins = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2242 1837; scan_res 300 300">
<div class="ocr_carea" title="bbox 403 177 872 216"><span class="ocr_line" title="bbox 403 177 872 216; baseline 0 4"><span class="ocrx_word" title="bbox 403 185 486 216; x_fsize 9">DE</span></span></div>
<div class="ocr_carea" title="bbox 224 190 253 224"><span class="ocr_line" title="bbox 224 190 253 224; baseline 0 1"><span class="ocrx_word" title="bbox 224 190 253 224; x_fsize 8">4</span></span></div>
<div class="ocr_carea" title="bbox 247 229 1043 1575">
<span class="ocr_line" title="bbox 252 442 1031 513; baseline 0 -11"><span class="ocrx_word" title="bbox 252 460 351 513; x_fsize 15">Itaq</span></span>
<span class="ocr_line" title="bbox 252 495 1033 559; baseline 0 -5"><span class="ocrx_word" title="bbox 252 512 362 551; x_fsize 15">ctum</span>
<span class="ocrx_word" title="bbox 751 495 913 553; x_fsize 15">loquar,</span></span>
</div>
<div class="ocr_carea" title="bbox 82 464 230 502"><span class="ocr_line" title="bbox 82 464 230 502; baseline 0 -2"><span class="ocrx_word" title="bbox 82 464 230 502; x_fsize 9">Punctum.</span></span></div>
<div class="ocr_carea" title="bbox 124 997 230 1044"><span class="ocr_line" title="bbox 124 997 230 1044; baseline 0 -4"><span class="ocrx_word" title="bbox 124 997 230 1044; x_fsize 11">Linea.</span></span></div>
<div class="ocr_carea" title="bbox 1423 107 1749 158"><span class="ocr_line" title="bbox 1423 107 1749 158; baseline 0 -10"><span class="ocrx_word" title="bbox 1423 107 1669 158; x_fsize 12">LIBER</span></span></div>
<div class="ocr_carea" title="bbox 2024 229 2148 326"><span class="ocr_line" title="bbox 2025 229 2148 270; baseline 0 -3"><span class="ocrx_word" title="bbox 2025 229 2148 270; x_fsize 10">Superfi-</span></span></div>
</div></body></html>)";

TEST(FormatAgainOrder, NotesThatThePageReadApartStayApartThoughTheLayoutSetsThemInOneFrame) {
  const ModelCheckLog check;
  TestDocument document;
  PageFormatter& formatter = document.Formatter();
  const FormattedPage page = document.Add(std::move(ParseHocr(kNotesInBothMargins, "margins").front()));
  const Words texts = ParagraphTexts(page);
  ASSERT_THAT(texts,
              testing::ElementsAre(testing::_, testing::_, testing::_, testing::_, "Punctum.", "Superfi-", "Linea."))
      << page;

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage& again : {copy, page}) EXPECT_EQ(ParagraphTexts(again), texts) << again;
  EXPECT_THAT(check.Findings(), testing::IsEmpty());
}

// A page of an old book under its running head: a note in the margin beside the first lines of the text, each line a
// zone of its own. The first run makes a table of note and lines, and leaves two cells of the column between them
// empty, without a paragraph. Formatted again, the stored table comes back with those cells, and an empty cell would
// get an empty paragraph, which the page did not show. A table whose empty cell the page showed with an empty
// paragraph keeps it.
std::string PageWithANoteBesideItsLines() {
  std::string zones = HocrZone({582, 88, 854, 137}, WordsLine(582, 88, 14, {"Part", "I", "of"})) +
                      HocrZone({369, 100, 394, 132}, WordsLine(369, 100, 10, {"2"})) +
                      R"(<div class="ocr_separator" title="bbox 375 144 1118 160"></div>)";
  const std::pair<tagRECT, std::vector<std::string_view>> notes[] = {{{185, 157, 369, 212}, {"Where", "the"}},
                                                                     {{192, 203, 357, 251}, {"note", "goes"}},
                                                                     {{190, 242, 367, 293}, {"in", "the"}},
                                                                     {{189, 288, 330, 327}, {"margin."}}};
  for (const auto& [box, words] : notes) zones += HocrZone(box, WordsLine(box.left, box.top, 9, words));
  const tagRECT body[] = {{378, 172, 1119, 221}, {374, 221, 1120, 276}, {376, 275, 1118, 325}, {374, 328, 1116, 382}};
  size_t next = 3;
  for (const tagRECT& box : body) {
    zones += HocrZone(box, HocrLine(box, 12, next));
    next += 5;
  }
  std::string lines;
  for (int line = 0; line < 8; ++line) {
    const int top = 388 + 54 * line;
    lines += HocrLine({372, top, line == 7 ? 800 : 1118, top + 50}, 12, next);
    next += 5;
  }
  zones += HocrZone({372, 388, 1118, 388 + 54 * 8}, lines);
  return R"(<html><body><div class="ocr_page" title="bbox 0 0 1169 1889; scan_res 300 300">)" + zones +
         "</div></body></html>";
}

TEST(FormatAgainCells, AnEmptyCellGetsAnEmptyParagraphOnlyWhereThePageShowedOne) {
  PageBuilder withEmptyCell;
  withEmptyCell.Table({1440, 1440, 9000, 3000}, {{"Name", "Price"}, {"Tea", ""}, {"Milk", "1.20"}});
  const std::tuple<const char*, CPage, size_t> scans[] = {
      {"a note beside the lines", std::move(ParseHocr(PageWithANoteBesideItsLines(), "note").front()), 0},
      {"a table with an empty cell", withEmptyCell.Build(), 1}};
  for (const auto& [name, scan, emptyParagraphs] : scans) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(scan);
    ASSERT_EQ(page.Tables().size(), 1u) << page;
    const Words texts = ParagraphTexts(page);
    ASSERT_EQ(std::ranges::count(texts, ""), emptyParagraphs) << page;

    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    for (const FormattedPage& again : {copy, page}) EXPECT_EQ(ParagraphTexts(again), texts) << again;
  }
}

// Many pages formatted again, opt-in:
//
//   MORVAT_FORMAT_AGAIN_PAGES=path/to/pages core_tests --gtest_filter='FormatAgainPages.*'
//
// Formats the samples and every page under the folder, then in place twice and into a new page, and prints per run
// the pages that lost words, markers or pictures against the first run, the pages whose letters grew or changed
// against the run before, and the words that a line end split in the first run and that no longer read as one.
// A run that fails leaves the page as it was. Words and markers must all stay. MORVAT_FORMAT_AGAIN_SETTINGS=
// 'Key=value;Key=value' gives every run of the table, first and again, those settings.

bool IsBlank(char16_t code) { return code == 0 || code == u' ' || code == u'\n' || code == u'\r' || code == u'\t'; }

struct Reading {
  Counts words;   // as the page's text shows them
  Counts joined;  // those that a line end splits
  Counts markers;
  std::u16string letters;  // of the paragraphs, in reading order
  size_t pictures = 0;
  ReadingText text;
};

Reading Read(const FormattedPage& page) {
  Reading reading;
  for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
    std::istringstream in(paragraph.text);
    for (std::string word; in >> word;) ++reading.words[word];
    if (!paragraph.marker.empty()) ++reading.markers[paragraph.marker];
    std::u16string word;
    bool split = false;
    const auto endWord = [&] {
      if (split && !word.empty()) ++reading.joined[Utf8Str(word)];
      word.clear();
      split = false;
    };
    for (const _LS_LETTER& letter : from_store::ReadLetters(paragraph.id)) {
      reading.letters += letter.charCode;
      if (IsBlank(letter.charCode)) {
        endWord();
      } else if (letter.charCode == 0x00AD || (letter.makeUp & L_MU_SOFTHYPHEN)) {
        split = true;
      } else {
        word += letter.charCode;
      }
    }
    endWord();
  }
  reading.pictures = from_store::Descendants(page.LogicalPage(), L_OT_LPICTURE).size();
  reading.text = ReadText(page);
  return reading;
}

// What `of` has more of than `than`, as text; only the words in `only`, or none of those in `but`.
std::string Surplus(const Counts& of, const Counts& than, const Counts* only = nullptr, const Counts* but = nullptr) {
  std::string text;
  for (const auto& [word, count] : of) {
    if ((only && !only->contains(word)) || (but && but->contains(word))) continue;
    const auto found = than.find(word);
    for (int i = count - (found == than.end() ? 0 : found->second); i > 0; --i)
      text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

struct Column {
  std::string name;
  int wordsLost = 0, markersLost = 0, picturesLost = 0, grew = 0, changed = 0, joinsLost = 0, failed = 0;
};

TEST(FormatAgainPages, Table) {
  const char* folder = std::getenv("MORVAT_FORMAT_AGAIN_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_FORMAT_AGAIN_PAGES";
  const HostSettings host("MORVAT_FORMAT_AGAIN_SETTINGS");
  const std::vector<std::filesystem::path> files = PageFilesAndSamples(folder);

  std::vector<Column> columns{{"second"}, {"third"}, {"into a new page"}};
  std::vector<TextColumn> texts{{"second"}, {"third"}, {"into a new page"}};
  int pages = 0;
  for (const std::filesystem::path& file : files) {
    std::vector<CPage> scans = LoadHocrFile(file.string());
    for (size_t index = 0; index < scans.size(); ++index) {
      const std::string name = file.parent_path().filename().string() + "/" + file.stem().string() +
                               (scans.size() > 1 ? " page " + std::to_string(index + 1) : "");
      ++pages;
      TestDocument document;
      PageFormatter& formatter = document.Formatter();
      const FormattedPage page(document.AddEmptyPage());
      if (formatter.FormatRecognizedPage(&scans[index], page.Id()) != RECERR::Ok) {
        std::printf("%s: the first run fails\n", name.c_str());
        continue;
      }
      const Reading first = Read(page);
      Reading before = first;
      for (Column& column : columns) {
        const bool intoNewPage = &column == &columns.back();
        const FormattedPage formatted = intoNewPage ? FormattedPage(document.AddEmptyPage()) : page;
        const RECERR result =
            intoNewPage ? formatter.FormatPage(page.Id(), formatted.Id()) : formatter.FormatPageInPlace(page.Id());
        if (result != RECERR::Ok) {
          ++column.failed;
          std::printf("%s, %s: %s\n", name.c_str(), column.name.c_str(), L_GetErrorName(result));
          continue;
        }
        const Reading now = Read(formatted);
        texts[&column - columns.data()].Count(name, first.text, now.text);
        const std::string lost = Surplus(first.words, now.words, nullptr, &first.joined);
        const std::string joinsLost = Surplus(first.words, now.words, &first.joined);
        const std::string markersLost = Surplus(first.markers, now.markers);
        const bool grew = now.letters.size() > before.letters.size();
        column.wordsLost += !lost.empty();
        column.markersLost += !markersLost.empty();
        column.picturesLost += now.pictures < first.pictures;
        column.joinsLost += static_cast<int>(std::ranges::count(joinsLost, ' ') + !joinsLost.empty());
        column.grew += grew;
        column.changed += now.letters != before.letters;
        if (!lost.empty() || !markersLost.empty() || !joinsLost.empty() || now.pictures < first.pictures ||
            now.letters != before.letters) {
          std::printf("%s, %s: %zu letters, then %zu; %zu pictures, then %zu; lost: %s%s%s%s%s\n", name.c_str(),
                      column.name.c_str(), before.letters.size(), now.letters.size(), first.pictures, now.pictures,
                      lost.c_str(), markersLost.empty() ? "" : "; markers ", markersLost.c_str(),
                      joinsLost.empty() ? "" : "; joins ", joinsLost.c_str());
        }
        before = now;
      }
    }
  }
  std::printf("\n%-16s %6s %8s %9s %8s %8s %6s %6s   (%d pages)\n", "run", "words", "markers", "pictures", "letters",
              "letters", "joins", "failed", pages);
  std::printf("%-16s %6s %8s %9s %8s %8s %6s\n", "", "lost", "lost", "lost", "grew", "differ", "lost");
  for (const Column& column : columns) {
    std::printf("%-16s %6d %8d %9d %8d %8d %6d %6d\n", column.name.c_str(), column.wordsLost, column.markersLost,
                column.picturesLost, column.grew, column.changed, column.joinsLost, column.failed);
    // The rest may follow from a layout that differs on a stored page, or be a run that refused to lose a picture.
    EXPECT_EQ(column.wordsLost + column.markersLost, 0) << column.name;
  }

  // One document a folder, passed, then each page formatted again in place, then passed again: each against the
  // pages as the first pass left them. The pass finds headers, footers, styles and headings too.
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  std::map<std::string, std::vector<std::filesystem::path>> folders;
  for (const std::filesystem::path& file : files) folders[file.parent_path().filename().string()].push_back(file);
  texts.push_back({"pass, in place"});
  texts.push_back({"second pass"});
  int passed = 0;
  for (const auto& [folderName, folderFiles] : folders) {
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    std::vector<std::pair<std::string, FormattedPage>> formatted;
    for (const std::filesystem::path& file : folderFiles) {
      for (CPage& scan : LoadHocrFile(file.string())) {
        const FormattedPage page(document.AddEmptyPage());
        if (formatter.FormatRecognizedPage(&scan, page.Id()) != RECERR::Ok) continue;
        formatted.emplace_back(folderName + "/" + file.stem().string() + " #" + std::to_string(formatted.size() + 1),
                               page);
      }
    }
    ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok) << folderName;
    std::vector<ReadingText> afterPass;
    for (const auto& [name, page] : formatted) afterPass.push_back(ReadText(page));
    for (size_t i = 0; i < formatted.size(); ++i) {
      const auto& [name, page] = formatted[i];
      ++passed;
      if (formatter.FormatPageInPlace(page.Id()) != RECERR::Ok) {
        ++texts[3].failed;
        std::printf("%s, %s: fails\n", name.c_str(), texts[3].name.c_str());
        continue;
      }
      texts[3].Count(name, afterPass[i], ReadText(page));
    }
    ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok) << folderName;
    for (size_t i = 0; i < formatted.size(); ++i) {
      texts[4].Count(formatted[i].first, afterPass[i], ReadText(formatted[i].second));
    }
  }

  // One document a folder, each page formatted again in place beside the pages around it, which lend it their columns.
  texts.push_back({"in a document"});
  for (const auto& [folderName, folderFiles] : folders) {
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    std::vector<std::tuple<std::string, FormattedPage, ReadingText>> formatted;
    for (const std::filesystem::path& file : folderFiles) {
      for (CPage& scan : LoadHocrFile(file.string())) {
        const FormattedPage page(document.AddEmptyPage());
        if (formatter.FormatRecognizedPage(&scan, page.Id()) != RECERR::Ok) continue;
        formatted.emplace_back(folderName + "/" + file.stem().string(), page, ReadText(page));
      }
    }
    for (const auto& [name, page, first] : formatted) {
      if (formatter.FormatPageInPlace(page.Id()) != RECERR::Ok) {
        ++texts.back().failed;
        std::printf("%s, %s: fails\n", name.c_str(), texts.back().name.c_str());
        continue;
      }
      texts.back().Count(name, first, ReadText(page));
    }
  }

  // Each page twice in a document, passed, and the second formatted again in place.
  texts.push_back({"twice, in place"});
  for (const std::filesystem::path& file : files) {
    for (CPage& scan : LoadHocrFile(file.string())) {
      TestDocument document;
      PageFormatter& formatter = document.Formatter();
      const FormattedPage page(document.AddEmptyPage()), again(document.AddEmptyPage());
      CPage copy = scan;
      if (formatter.FormatRecognizedPage(&scan, page.Id()) != RECERR::Ok ||
          formatter.FormatRecognizedPage(&copy, again.Id()) != RECERR::Ok)
        continue;
      ASSERT_EQ(DocFormatter(kGetSID(), document.Storage(), nullptr, nullptr), RECERR::Ok) << file;
      const ReadingText afterPass = ReadText(again);
      const std::string name = file.parent_path().filename().string() + "/" + file.stem().string();
      if (formatter.FormatPageInPlace(again.Id()) != RECERR::Ok) {
        ++texts.back().failed;
        std::printf("%s, %s: fails\n", name.c_str(), texts.back().name.c_str());
        continue;
      }
      texts.back().Count(name, afterPass, ReadText(again));
    }
  }

  std::printf("\nreading text differs: %d pages, %d in a document a folder\n%-16s", pages, passed, "run");
  for (const char* kind : kTextDifferences) std::printf(" %10s", kind);
  std::printf(" %6s\n", "failed");
  for (const TextColumn& column : texts) {
    std::printf("%-16s", column.name.c_str());
    for (const int count : column.counts) std::printf(" %10d", count);
    std::printf(" %6d\n", column.failed);
  }
}

// Opt-in, with the table above: for each page switch that changes a first run on some page, every page formatted with
// the defaults, again with the switch, and again with the defaults, against the page formatted twice with the defaults
// (they must read alike); and the switch on a page formatted again, against a first run with it (where that reads
// otherwise than a first run with the defaults, the run again must not read as with the defaults). Prints each case.
struct PageSwitch {
  const char* key;
  const char* value;
};

constexpr std::array<PageSwitch, 18> kPageSwitches = {{
    {"Formatter.pf.findBullets", "false"},
    {"Formatter.pf.simplePF", "true"},
    {"Formatter.pf.rod.keepZoneOrder", "true"},
    {"Formatter.pf.rod.keepZoneOrderActPage_Hidden", "true"},
    {"Formatter.pf.rod.joinArea", "false"},
    {"Formatter.pf.rod.joinAreaOnFontSizeDiff", "true"},
    {"Formatter.pf.rod.detectLayoutTable", "false"},
    {"Formatter.pf.rod.graphicsInTable", "false"},
    {"Formatter.pf.rod.textOnImage", "false"},
    {"Formatter.pf.rod.singleFrameAsArea", "false"},
    {"Formatter.pf.rod.columnWideRuleLineBreaksColumn", "true"},
    {"Formatter.pf.rod.growingHorizontalyWithCharExpand", "true"},
    {"Formatter.pf.fm.forcedFontSize", "10"},
    {"Formatter.pf.fm.calcCharSpace", "false"},
    {"Formatter.pf.fm.keepOrigTextRuns", "false"},
    {"Formatter.pf.fm.defaultFontSize", "9"},
    {"Formatter.pf.crossrefFind", "false"},
    {"Formatter.pf.paragraphStyle", "false"},
}};

// The page as the run that stored it left its physical layer, without the logical page: formatted, it is laid out from
// the zones that the run stored, as a first run from those zones would be, with no decision of the run kept.
void KeepOnlyThePhysicalLayer(LS_OBJID page) {
  LS_OBJID logical{};
  ASSERT_EQ(L_PGGetLogicalPage(page, &logical), RECERR::Ok);
  ASSERT_EQ(L_LPGDeleteLLogicalPage(logical), RECERR::Ok);
}

// The page as if other settings had made it: formatted, it keeps its letters alone and is laid out anew.
void MarkAsMadeUnderOtherSettings(LS_OBJID page) {
  LS_OBJID logical{};
  ASSERT_EQ(L_PGGetLogicalPage(page, &logical), RECERR::Ok);
  ASSERT_EQ(L_LPGSetPageSettings(logical, 1), RECERR::Ok);
}

// Each case of the table is also held against the page that a run from the stored zones gives: the page that the
// run before stored, kept as its physical layer alone and formatted under the same settings. A case that reads as that
// page is the stored zones' ("zones"): laid out anew, the page starts from the zones that the run before it stored,
// not from the recognised ones. Any other is the run's own.
TEST(FormatAgainPages, PageSwitches) {
  const char* folder = std::getenv("MORVAT_FORMAT_AGAIN_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_FORMAT_AGAIN_PAGES";
  const ModelCheckLog check;
  std::vector<CPage> scans;
  std::vector<std::string> names;
  for (const std::filesystem::path& file : PageFilesAndSamples(folder)) {
    std::vector<CPage> pages = LoadHocrFile(file.string());
    for (size_t index = 0; index < pages.size(); ++index) {
      names.push_back(file.parent_path().filename().string() + "/" + file.stem().string() +
                      (pages.size() > 1 ? " page " + std::to_string(index + 1) : ""));
      scans.push_back(std::move(pages[index]));
    }
  }

  // The pages that read otherwise once laid out anew under the defaults, from the zones that their first run stored.
  int laidAnewDiffer = 0, layerAloneDiffer = 0;
  std::vector<ReadingText> laidAnewOf(scans.size()), layerAloneOf(scans.size());
  for (size_t index = 0; index < scans.size(); ++index) {
    TestDocument document;
    PageFormatter& defaults = document.Formatter();
    const FormattedPage twice(document.AddEmptyPage()), anew(document.AddEmptyPage()), alone(document.AddEmptyPage());
    CPage scan = scans[index], again = scans[index], third = scans[index];
    if (defaults.FormatRecognizedPage(&scan, twice.Id()) != RECERR::Ok ||
        defaults.FormatRecognizedPage(&again, anew.Id()) != RECERR::Ok ||
        defaults.FormatRecognizedPage(&third, alone.Id()) != RECERR::Ok)
      continue;
    MarkAsMadeUnderOtherSettings(anew.Id());
    KeepOnlyThePhysicalLayer(alone.Id());
    if (defaults.FormatPageInPlace(twice.Id()) != RECERR::Ok || defaults.FormatPageInPlace(anew.Id()) != RECERR::Ok ||
        defaults.FormatPageInPlace(alone.Id()) != RECERR::Ok)
      continue;
    const ReadingText defaultsTwice = ReadText(twice), laidAnew = ReadText(anew), layerAlone = ReadText(alone);
    laidAnewOf[index] = laidAnew;
    layerAloneOf[index] = layerAlone;
    if (const int kind = TextDifference(defaultsTwice, laidAnew); kind >= 0) {
      ++laidAnewDiffer;
      std::printf("%s, laid anew under the defaults: reads otherwise (%s)%s\n", names[index].c_str(),
                  kTextDifferences[kind], FirstParting(defaultsTwice, laidAnew).c_str());
    }
    if (const int kind = TextDifference(laidAnew, layerAlone); kind >= 0) {
      ++layerAloneDiffer;
      std::printf("%s, laid anew, against its physical layer alone: reads otherwise (%s)%s\n", names[index].c_str(),
                  kTextDifferences[kind], FirstParting(laidAnew, layerAlone).c_str());
    }
  }

  std::printf("\n%-52s %8s %8s %8s %8s %8s %8s\n", "switch", "changes", "stays", "(zones)", "ignored", "(zones)",
              "failed");
  int staying = 0, ignoring = 0, stayingByZones = 0, ignoringByZones = 0;
  for (const PageSwitch& pageSwitch : kPageSwitches) {
    int changes = 0, stays = 0, ignored = 0, failed = 0, staysByZones = 0, ignoredByZones = 0;
    for (size_t index = 0; index < scans.size(); ++index) {
      TestDocument document;
      PageFormatter& defaults = document.Formatter();
      UniquePageFormatter switched;
      {
        const ScopedSetting setting(pageSwitch.key, pageSwitch.value);
        switched.reset(PageFormatter::Create(kGetSID()));
      }
      const FormattedPage twice(document.AddEmptyPage()), round(document.AddEmptyPage()),
          firstSwitched(document.AddEmptyPage());
      CPage scan = scans[index], again = scans[index], other = scans[index];
      if (defaults.FormatRecognizedPage(&scan, twice.Id()) != RECERR::Ok ||
          defaults.FormatRecognizedPage(&again, round.Id()) != RECERR::Ok ||
          switched->FormatRecognizedPage(&other, firstSwitched.Id()) != RECERR::Ok) {
        ++failed;
        continue;
      }
      const ReadingText firstRun = ReadText(twice);
      const bool switchChanges = TextDifference(firstRun, ReadText(firstSwitched)) >= 0;
      changes += switchChanges;
      if (defaults.FormatPageInPlace(twice.Id()) != RECERR::Ok ||
          switched->FormatPageInPlace(round.Id()) != RECERR::Ok) {
        ++failed;
        continue;
      }
      const ReadingText defaultsTwice = ReadText(twice);
      const ReadingText withSwitch = ReadText(round);
      // The page that the defaults stored, laid out under the switch from its zones.
      const auto fromTheStoredZones = [&](bool thenTheDefaults) {
        const FormattedPage page(document.AddEmptyPage());
        CPage copy = scans[index];
        EXPECT_EQ(defaults.FormatRecognizedPage(&copy, page.Id()), RECERR::Ok);
        if (thenTheDefaults) EXPECT_EQ(switched->FormatPageInPlace(page.Id()), RECERR::Ok);
        KeepOnlyThePhysicalLayer(page.Id());
        EXPECT_EQ((thenTheDefaults ? defaults : *switched).FormatPageInPlace(page.Id()), RECERR::Ok);
        return ReadText(page);
      };
      // Ignored by the stored zones: the run reads as the page laid out from them under the switch as a first run
      // would be, or that page reads alike with the switch and without it. The second holds also where the physical
      // layer alone lacks what the run reads back into the letters (a marker, a cell's text, a word joined across a
      // line end).
      if (switchChanges && TextDifference(defaultsTwice, withSwitch) < 0) {
        ++ignored;
        const ReadingText fromZones = fromTheStoredZones(false);
        const bool byZones =
            TextDifference(withSwitch, fromZones) < 0 || TextDifference(layerAloneOf[index], fromZones) < 0;
        ignoredByZones += byZones;
        std::printf("%s, %s again: reads as with the defaults%s\n", names[index].c_str(), pageSwitch.key,
                    byZones ? " (zones)" : "");
        if (!byZones) {
          std::printf("    from its stored zones, with the switch%s\n",
                      FirstParting(layerAloneOf[index], fromZones).c_str());
        }
      }
      if (defaults.FormatPageInPlace(round.Id()) != RECERR::Ok) {
        ++failed;
        continue;
      }
      // Left by the stored zones: the page reads as the one that the defaults stored, laid out anew under them, or as
      // the one that the switch stored, laid out under the defaults from its zones; the switch left no decision.
      const ReadingText back = ReadText(round);
      const int kind = TextDifference(defaultsTwice, back);
      if (kind >= 0) {
        ++stays;
        const bool asLaidAnew = TextDifference(laidAnewOf[index], back) < 0;
        const ReadingText fromZones = asLaidAnew ? ReadingText{} : fromTheStoredZones(true);
        const int zonesKind = asLaidAnew ? -1 : TextDifference(fromZones, back);
        staysByZones += zonesKind < 0;
        std::printf("%s, %s then the defaults: reads otherwise (%s)%s%s\n", names[index].c_str(), pageSwitch.key,
                    kTextDifferences[kind], zonesKind < 0 ? " (zones)" : "", FirstParting(defaultsTwice, back).c_str());
        if (zonesKind >= 0) {
          std::printf("    against its stored zones (%s)%s\n", kTextDifferences[zonesKind],
                      FirstParting(fromZones, back).c_str());
        }
      }
    }
    if (changes == 0) continue;
    staying += stays;
    ignoring += ignored;
    stayingByZones += staysByZones;
    ignoringByZones += ignoredByZones;
    std::printf("%-52s %8d %8d %8d %8d %8d %8d\n", (std::string(pageSwitch.key) + " " + pageSwitch.value).c_str(),
                changes, stays, staysByZones, ignored, ignoredByZones, failed);
  }
  std::printf(
      "%zu pages: %d (page, switch) read otherwise back under the defaults (%d as their stored zones give), %d "
      "ignore the switch (%d as their stored zones give)\n",
      scans.size(), staying, stayingByZones, ignoring, ignoringByZones);
  std::printf("laid anew under the defaults: %d pages read otherwise, %d otherwise than their physical layer alone\n",
              laidAnewDiffer, layerAloneDiffer);
  Counts findings;
  for (std::string finding : check.Findings()) {
    std::erase_if(finding, [](char code) { return code >= '0' && code <= '9'; });
    ++findings[finding];
  }
  for (const auto& [finding, count] : findings) std::printf("model check: %d x %s\n", count, finding.c_str());
}

// Opt-in, with the table above: every page stored as its physical layer alone and then formatted reads, text and
// outline, as its first run; and a formatted page whose state no longer says so formats again as it does with the state
// set. Prints each page that does not.
std::string Reads(LS_OBJID page) { return from_store::PageText(page) + from_store::PageOutline(page); }

TEST(FormatAgainPages, APageThatNoRunFormattedFormatsAsAFirstRun) {
  const char* folder = std::getenv("MORVAT_FORMAT_AGAIN_PAGES");
  if (!folder) GTEST_SKIP() << "set MORVAT_FORMAT_AGAIN_PAGES";
  const std::vector<std::filesystem::path> files = PageFilesAndSamples(folder);
  int pages = 0, unformattedDiffer = 0, stateDiffers = 0;
  for (const std::filesystem::path& file : files) {
    for (CPage& scan : LoadHocrFile(file.string())) {
      const std::string name = file.parent_path().filename().string() + "/" + file.stem().string();
      ++pages;
      TestDocument document;
      PageFormatter& formatter = document.Formatter();
      const LS_OBJID first = document.AddEmptyPage(), physical = document.AddEmptyPage();
      ASSERT_EQ(HPage2PhysDorvuID(&scan, physical), RECERR::Ok) << name;
      ASSERT_EQ(formatter.FormatRecognizedPage(&scan, first), RECERR::Ok) << name;
      ASSERT_EQ(formatter.FormatPageInPlace(physical), RECERR::Ok) << name;
      if (Reads(physical) != Reads(first)) {
        ++unformattedDiffer;
        std::printf("%s: stored unformatted, then formatted, reads otherwise\n", name.c_str());
      }
      // The same page without its state bit.
      const LS_OBJID marked = document.AddEmptyPage(), unmarked = document.AddEmptyPage();
      ASSERT_EQ(formatter.FormatPage(first, marked), RECERR::Ok) << name;
      uint32_t state = 0;
      L_PGGetPageState(first, &state);
      L_PGSetPageState(first, state & ~L_PS_PAGE_FORMATTED);
      const RECERR result = formatter.FormatPage(first, unmarked);
      if (result != RECERR::Ok || Reads(unmarked) != Reads(marked)) {
        ++stateDiffers;
        std::printf("%s: without its state bit: %s\n", name.c_str(), L_GetErrorName(result));
      }
    }
  }
  std::printf("\n%d pages: %d read otherwise stored unformatted, %d without their state bit\n", pages,
              unformattedDiffer, stateDiffers);
  EXPECT_EQ(unformattedDiffer, 0);
  EXPECT_EQ(stateDiffers, 0);
}

}  // namespace
