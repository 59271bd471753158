#include <functional>
#include <optional>
#include <random>
#include <regex>

#include "FontMetrics/FontInfoCache.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/geometry/Rect.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageFormatter.h"
#include "search/SearchFixture.h"
#include "search/TextRedactor.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"
#include "zontak/ImageEditing.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

void RedactEach(LS_OBJID document, const std::u16string& word, int options = 0) {
  for (Search search(document, {word}, options); search.HasHit(); search.Next()) {
    ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
  }
}

LS_OBJID PhysicalPageOf(LS_OBJID page) {
  LS_OBJID physicalPage;
  L_PGGetPhysicalPage(page, &physicalPage);
  return physicalPage;
}

LS_OBJID ImageOf(LS_OBJID page) {
  return StoreChildren(PhysicalPageOf(page), L_PPGInitPImageIterator, L_PPGNextPImageId).at(0).id;
}

// Whether the store's file holds the word, as a text or as the codes of letter records.
bool FileHolds(LS_OBJID storage, std::string_view word) {
  const TempDirectory directory;
  EXPECT_EQ(L_SaveDorvuStorageAs(storage, directory.WidePath("store").c_str()), RECERR::Ok);
  const std::string bytes = directory.Read("store");
  for (std::size_t stride = 2; stride <= sizeof(_LS_LETTER); ++stride) {
    for (std::size_t start = 0; start + stride * word.size() <= bytes.size(); ++start) {
      std::size_t matched = 0;
      while (matched < word.size() && bytes[start + matched * stride] == word[matched]) ++matched;
      if (matched == word.size()) return true;
    }
  }
  return false;
}

TEST(Redaction, ReplacesEveryOccurrenceByBlackBarsAndNothingElse) {
  for (const int options : {0, int{FindBackward}}) {
    TestDocument document;
    const FormattedPage page = document.Add(PageWith("A secret secret, <b>top</b>secret and last secret"));
    ASSERT_TRUE(FileHolds(document.Storage(), "secret"));
    RedactEach(document.Storage(), u"secret", options);

    EXPECT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(A \|{4,9} \|{4,9}, top\|{4,9} and last \|{4,9})")));
    EXPECT_EQ(page.RunWith("|").format.backgroundColor, L_C_Black);
    EXPECT_EQ(page.RunWith("|").format.foregroundColor, L_C_Black);
    EXPECT_EQ(page.RunWith("top").format.fontStyle, L_FS_BOLD);
    EXPECT_FALSE(FileHolds(document.Storage(), "secret"));
  }
}

// Pixels that the store keeps packed but cannot unpack again: they claim no resolution.
void KeepUnreadablePixels(LS_OBJID image, CPage scan) {
  for (const IMAGEINDEX index : kFullSizeImages) {
    if (CImage* pixels = scan.GetImage(index)) pixels->dpiX = 0;
  }
  ASSERT_EQ(L_PIKeepPixels(image, scan), RECERR::Ok);
  CPage* page = nullptr;
  ASSERT_EQ(L_PIGetHImg(image, &page), RECERR::BadImage);
}

// The bars are fewer or more than the letters, and the search goes on after them, not at the old word's end: also when
// the picture cannot be blacked out, after the text has been replaced.
TEST(Redaction, BySearchFindsTheNextOccurrenceWhateverTheNumberOfBars) {
  for (const bool readablePicture : {true, false}) {
    for (int round = 0; round < 12; ++round) {
      for (const int options : {0, int{FindBackward}}) {
        TestDocument document;
        const FormattedPage page = document.Add(PageWith("A confidential, confidential confidential note"));
        if (!readablePicture) KeepUnreadablePixels(ImageOf(page.Id()), PageWith("A").Scan(100));
        std::vector<RECERR> results;
        for (Search search(document.Storage(), {u"confidential"}, options); search.HasHit(); search.Next()) {
          results.push_back(DFRedactText(search.handle, &search.hit));
        }
        const RECERR expected = readablePicture ? RECERR::Ok : RECERR::InvalidArgument;
        EXPECT_THAT(results, ElementsAre(expected, expected, expected)) << readablePicture << options;
        EXPECT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(A \|{7,18}, \|{7,18} \|{7,18} note)")));
      }
    }
  }
}

TEST(Redaction, FollowsTheReadingOrderNotTheOrderOfTheLetters) {
  PageBuilder builder;
  builder.Text({6200, 2400, 10800, 9000}, "Right open words");
  builder.Text({1440, 2400, 5800, 9000}, "Left secret words");
  builder.Table({1440, 9600, 10800, 11000}, {{"Name", "secret"}, {"Tea", "open"}});
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  RedactEach(document.Storage(), u"secret");

  EXPECT_THAT(page.Text(), MatchesRegex(R"(Left \|+ words.*Right open words.*Name.\|+.Tea.open.*)"));
  EXPECT_FALSE(FileHolds(document.Storage(), "secret"));
  EXPECT_TRUE(FileHolds(document.Storage(), "open"));
}

// Two columns whose letters lie in the other order, and a table, all redacted by a search, by marks and by records.
TEST(Redaction, TakesEveryOccurrenceAndNothingElseWhicheverWayItIsAskedFor) {
  std::mt19937 random(11);
  const std::vector<std::string> words{"alpha", "bravo", "kilo", "secret", "Secret", "secret,", "(secret)"};
  const auto randomText = [&] {
    std::string text = words[random() % words.size()];
    for (int i = random() % 5; i > 0; --i) text += (random() % 4 == 0 ? "\n" : " ") + words[random() % words.size()];
    return text;
  };
  const auto markAndExecute = [](LS_OBJID document, int options) {
    for (Search search(document, {u"secret"}, options); search.HasHit(); search.Next()) {
      ASSERT_EQ(DFProcessText(search.handle, &search.hit, FTA_MarkForRedaction, true), RECERR::Ok);
    }
    ASSERT_EQ(DFExecuteRedaction(document, -1), RECERR::Ok);
  };
  const auto byRecords = [](LS_OBJID document, int options) {
    for (;;) {
      const Search search(document, {u"secret"}, options);
      if (!search.HasHit()) return;
      ASSERT_EQ(DFRedactText(document, &search.hit), RECERR::Ok);
    }
  };
  const std::vector<std::function<void(LS_OBJID, int)>> ways{
      [](LS_OBJID document, int options) { RedactEach(document, u"secret", options); }, markAndExecute, byRecords};
  const int options[] = {0, int{FindBackward}, int{FindWholeWord}, int{FindWholeWord | FindBackward}};
  for (int round = 0; round < 12; ++round) {
    PageBuilder builder;
    builder.Zone({6200, 1440, 10800, 8000}).Paragraph(randomText()).Tight();
    builder.Zone({1440, 1440, 5800, 8000}).Paragraph(randomText()).Tight();
    builder.Table({1440, 9000, 10800, 13000}, {{"Name", randomText()}, {"secret", "kilo"}});
    TestDocument document;
    const FormattedPage page = document.Add(builder);
    const std::string before = page.Text();
    ways[round % ways.size()](document.Storage(), options[round % 4]);

    const std::string after = page.Text();
    EXPECT_EQ(std::regex_replace(after, std::regex(R"(\|+)"), "#"),
              std::regex_replace(before, std::regex("[Ss]ecret"), "#"))
        << after;
    EXPECT_FALSE(FileHolds(document.Storage(), "secret") || FileHolds(document.Storage(), "Secret")) << after;
    EXPECT_TRUE(FileHolds(document.Storage(), "kilo"));
  }
}

// "Seelen-" ends the first line and "starckende" starts the second: one word joined across the line end.
const std::string kJoinedAcrossTheLineEnd =
    "<html><body><div class='ocr_page' title='bbox 0 0 2500 3300; scan_res 300 300'>"
    "<div class='ocr_carea' title='bbox 300 300 2200 400'>"
    "<span class='ocr_line' title='bbox 300 300 2200 342'>"
    "<span class='ocrx_word' title='bbox 300 300 500 342'>und</span> "
    "<span class='ocrx_word' title='bbox 540 300 1300 342'>zusammenhaltende</span> "
    "<span class='ocrx_word' title='bbox 1340 300 2200 342'>Seelen-</span></span>"
    "<span class='ocr_line' title='bbox 300 350 1500 392'>"
    "<span class='ocrx_word' title='bbox 300 350 800 392'>starckende</span> "
    "<span class='ocrx_word' title='bbox 840 350 1100 392'>Krafft</span></span>"
    "</div></div></body></html>";

TEST(Redaction, AWholeWordEndsAtAHyphenThatEndsItsLine) {
  // The page text keeps the hyphen that ends a line, and a hyphen is punctuation: each part is a word of its own, and
  // the two make one more with the hyphen or without it. What a search finds is what its redaction takes, whichever
  // way it is redacted.
  struct Case {
    std::u16string word;
    int32_t length;  // of the hit, in letters
    std::string after;
  };
  const Case cases[] = {
      {u"Seelen", 6, "und zusammenhaltende #starckende Krafft"},
      {u"starckende", 10, "und zusammenhaltende Seelen# Krafft"},
      {u"Seelenstarckende", 17, "und zusammenhaltende # Krafft"},
      {u"Seelen-starckende", 17, "und zusammenhaltende # Krafft"},
  };
  for (const bool marked : {false, true}) {
    for (const auto& [word, length, after] : cases) {
      SCOPED_TRACE(Utf8Str(word) + (marked ? ", marked" : ""));
      TestDocument document;
      const FormattedPage page = document.Add(ParseHocr(kJoinedAcrossTheLineEnd, "page.hocr").at(0));
      ASSERT_EQ(page.Text(), "und zusammenhaltende Seelenstarckende Krafft\n");
      std::vector<int32_t> lengths;
      for (Search search(document.Storage(), {word}, FindWholeWord); search.HasHit(); search.Next()) {
        lengths.push_back(search.hit.hitLength);
        if (marked) {
          ASSERT_EQ(DFProcessText(search.handle, &search.hit, FTA_MarkForRedaction, true), RECERR::Ok);
        } else {
          ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
        }
      }
      if (marked) ASSERT_EQ(DFExecuteRedaction(document.Storage(), -1), RECERR::Ok);
      EXPECT_THAT(lengths, ElementsAre(length));
      EXPECT_EQ(std::regex_replace(page.Text(), std::regex(R"(\|+)"), "#"), after + "\n");
    }
  }
}

// The bars take the place of the hyphen that ended the line, so that a page formatted again ends that line on a bar and
// parts the two lines with a blank. Every bar is still there, and no letter of the word comes back.
TEST(Redaction, AWordJoinedAcrossALineEndStaysRedactedWhenThePageIsFormattedAgain) {
  const auto bars = [](const FormattedPage& page) { return std::ranges::count(page.Text(), '|'); };
  const std::pair<std::u16string, std::vector<std::string>> cases[] = {
      {u"Seelenstarckende", {"Seelen", "starckende"}},
      {u"Seelen", {"Seelen"}},
      {u"starckende", {"starckende"}},
  };
  for (const auto& [word, hidden] : cases) {
    SCOPED_TRACE(Utf8Str(word));
    TestDocument document;
    const FormattedPage page = document.Add(ParseHocr(kJoinedAcrossTheLineEnd, "page.hocr").at(0));
    RedactEach(document.Storage(), word, FindWholeWord);
    const std::ptrdiff_t redacted = bars(page);
    ASSERT_GT(redacted, 0);

    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    for (const FormattedPage* again : {&copy, &page}) {
      EXPECT_EQ(bars(*again), redacted);
      EXPECT_THAT(again->Text(), AllOf(HasSubstr("und zusammenhaltende"), HasSubstr("Krafft")));
      for (const std::string& part : hidden) EXPECT_THAT(again->Text(), Not(HasSubstr(part)));
    }
  }
}

// A word that a hyphen splits is found only where nothing plain is left on the rest of the page: a search that
// redacts hit by hit takes what the same search finds, each hit once, and a second search takes the split word that
// came before a plain one.
TEST(Redaction, BySearchTakesWhatTheSearchFindsAndEachHitOnce) {
  const std::string hocr =
      "<html><body><div class='ocr_page' title='bbox 0 0 2500 3300; scan_res 300 300'>"
      "<div class='ocr_carea' title='bbox 300 300 2200 500'>"
      "<span class='ocr_line' title='bbox 300 300 2200 342'>"
      "<span class='ocrx_word' title='bbox 300 300 500 342'>und</span> "
      "<span class='ocrx_word' title='bbox 540 300 1300 342'>zusammenhaltende</span> "
      "<span class='ocrx_word' title='bbox 1340 300 2200 342'>Seelen-</span></span>"
      "<span class='ocr_line' title='bbox 300 350 2200 392'>"
      "<span class='ocrx_word' title='bbox 300 350 800 392'>starckende</span> "
      "<span class='ocrx_word' title='bbox 840 350 1100 392'>Krafft,</span> "
      "<span class='ocrx_word' title='bbox 1140 350 1900 392'>Seelenstarckende</span> "
      "<span class='ocrx_word' title='bbox 1940 350 2200 392'>Seelen-</span></span>"
      "<span class='ocr_line' title='bbox 300 400 1100 442'>"
      "<span class='ocrx_word' title='bbox 300 400 800 442'>starckende</span> "
      "<span class='ocrx_word' title='bbox 840 400 1100 442'>Ende</span></span>"
      "</div></div></body></html>";
  struct Case {
    int options;
    std::vector<std::string> found;
    std::string afterAll;  // every hit redacted
  };
  const Case cases[] = {
      {0,
       {"0:47:Seelenstarckende", "0:64:Seelen-starckende"},
       "und zusammenhaltende Seelenstarckende Krafft, # # Ende"},
      {FindWholeWord,
       {"0:47:Seelenstarckende", "0:64:Seelen-starckende"},
       "und zusammenhaltende Seelenstarckende Krafft, # # Ende"},
      {FindBackward,
       {"0:47:Seelenstarckende", "0:21:Seelen-starckende"},
       "und zusammenhaltende # Krafft, # Seelenstarckende Ende"},
  };
  for (const auto& [options, found, afterAll] : cases) {
    for (const bool onlyTheFirst : {false, true}) {
      SCOPED_TRACE(std::to_string(options) + (onlyTheFirst ? ", only the first" : ""));
      TestDocument document;
      const FormattedPage page = document.Add(ParseHocr(hocr, "page.hocr").at(0));
      {
        Search find(document.Storage(), {u"Seelenstarckende"}, options);
        ASSERT_EQ(find.Hits(), found);
      }
      std::vector<int32_t> lengths;
      for (Search search(document.Storage(), {u"Seelenstarckende"}, options); search.HasHit(); search.Next()) {
        lengths.push_back(search.hit.hitLength);
        if (onlyTheFirst && lengths.size() > 1) continue;
        ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
      }
      EXPECT_THAT(lengths, ElementsAre(16, 17));
      const std::string after = std::regex_replace(page.Text(), std::regex(R"(\|+)"), "#");
      if (onlyTheFirst) {
        EXPECT_EQ(after, "und zusammenhaltende Seelenstarckende Krafft, # Seelenstarckende Ende\n");
        continue;
      }
      EXPECT_EQ(after, afterAll + "\n");
      RedactEach(document.Storage(), u"Seelenstarckende", options);
      EXPECT_FALSE(FileHolds(document.Storage(), "starckende"));
    }
  }
}

TEST(Redaction, OfMarkedTextSpansLinesAndPages) {
  TestDocument document;
  const FormattedPage first = document.Add(PageWith("Keep the hid-\nden treasure safe"));
  const FormattedPage second = document.Add(PageWith("The hidden treasure is here"));
  for (Search search(document.Storage(), {u"hidden treasure"}); search.HasHit(); search.Next()) {
    EXPECT_EQ(DFProcessText(search.handle, &search.hit, FTA_MarkForRedaction, true), RECERR::Ok);
  }
  EXPECT_EQ(DFExecuteRedaction(document.Storage(), 1), RECERR::Ok);
  EXPECT_THAT(first.Text(), HasSubstr("treasure"));
  EXPECT_THAT(second.Texts(), ElementsAre(MatchesRegex(R"(The \|+ \|+ is here)")));

  EXPECT_EQ(DFExecuteRedaction(document.Storage(), -1), RECERR::Ok);
  EXPECT_THAT(first.Text(), MatchesRegex("Keep the [|\n ]+ safe\n"));
}

// A page whose word "secret" also lies in a link, in alternative readings and among unused letters.
FormattedPage AddPageWithTraces(TestDocument& document) {
  const FormattedPage page = document.Add(PageWith("See www.secret.com or www.example.com now"));
  const LS_OBJID physicalPage = PhysicalPageOf(page.Id());
  const std::span<const _LS_LETTER> fromStore = LettersOfPage(page.Id());
  std::vector<_LS_LETTER> letters(fromStore.begin(), fromStore.end());
  constexpr int32_t kWord = 8;
  for (int32_t i = 0; i < 6; ++i) {
    letters.push_back({.charCode = letters[kWord + i].charCode});
    letters[kWord + i].numOfChoices = 1;
    letters[kWord + i].firstChoiceIdx = i;
  }
  L_PPGSetLetters(physicalPage, letters.data(), static_cast<int32_t>(letters.size()));
  L_PPGSetAlternatives(physicalPage, u"secret", 6);
  const LS_OBJID word = L_PPGAddPWordInfo(physicalPage);
  L_PWISetRange(word, {kWord, kWord + 6});
  L_PWIAddAlternativeWord(word, u"secrets");
  return page;
}

TEST(Redaction, LeavesNoTraceInLinksAlternativesOrUnusedLetters) {
  TestDocument document;
  AddPageWithTraces(document);
  RedactEach(document.Storage(), u"secret");
  EXPECT_FALSE(FileHolds(document.Storage(), "secret"));
  EXPECT_TRUE(FileHolds(document.Storage(), "http://www.example.com"));
}

// A link elsewhere whose address names the word gives it away too; one that merely holds its letters does not.
TEST(Redaction, ClearsTheLinksThatNameTheWordWhereverTheyAre) {
  PageBuilder builder;
  builder.Zone({1440, 1440, 10800, 3000}).Paragraph("The Secret plan").Tight();
  builder.Zone({1440, 4000, 10800, 6000})
      .Paragraph("click here", kBody.With(&TextStyle::link, "url:http://www.secret.example/plan"))
      .Tight();
  builder.Zone({1440, 7000, 10800, 9000})
      .Paragraph("or there", kBody.With(&TextStyle::link, "url:http://secretary.example/"))
      .Tight();
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  ASSERT_TRUE(FileHolds(document.Storage(), "www.secret.example"));
  ASSERT_TRUE(FileHolds(document.Storage(), "http://secretary.example/"));
  RedactEach(document.Storage(), u"secret");

  EXPECT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(The \|+ plan)"), "click here", "or there"));
  EXPECT_FALSE(FileHolds(document.Storage(), "www.secret.example"));
  EXPECT_TRUE(FileHolds(document.Storage(), "http://secretary.example/"));
}

TEST(Redaction, ItsJournalBringsTheTracesBackAndClearsThemAgain) {
  TestDocument document;
  const FormattedPage page = AddPageWithTraces(document);
  RedactionJournal journal;
  {
    CTextRedactor redactor(page.LogicalPage());
    redactor.SetTextRange({8, 14});
    redactor.Run(journal);
  }
  // Room for the unused letters at their old positions, as an editor's own undo would have made it.
  const std::vector<_LS_LETTER> room(8);
  L_PPGAddLetters(PhysicalPageOf(page.Id()), room.data(), static_cast<int32_t>(room.size()));

  journal.Undo();
  EXPECT_TRUE(FileHolds(document.Storage(), "http://www.secret.com"));
  journal.Redo();
  EXPECT_FALSE(FileHolds(document.Storage(), "secret"));
}

TEST(Redaction, ClearsTheCopyInADocumentHeader) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document;
  for (uint32_t number = 0; number < 4; ++number) {
    PageBuilder page;
    page.Seed(number).Label({1440, 720}, "The Secret annual report", kBody.Link("url:http://www.secret.example/"));
    page.Text({1440, 2000, 10800, 13000}, "");
    document.Add(page);
  }
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ASSERT_THAT(StoreChildren(document.Document(), L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId), Not(IsEmpty()));

  ASSERT_TRUE(FileHolds(document.Storage(), "www.secret.example"));
  RedactEach(document.Storage(), u"secret");
  EXPECT_FALSE(FileHolds(document.Storage(), "secret") || FileHolds(document.Storage(), "Secret"));
  EXPECT_TRUE(FileHolds(document.Storage(), "annual"));
}

// The image that the letters were found on is kept in the store's file as the others are.
TEST(Redaction, BlacksOutTheWordInEveryImageOfTheReopenedStore) {
  CPage scan = PageWith("One secret word\nAnother line", kBody.LineSpacing(400)).Scan(150);
  scan.SetImage(IMAGEINDEX::Recognition, scan.GetImage(IMAGEINDEX::BlackWhite)->Converted(CImage::kGrey));
  TestDocument document;
  L_PIAttachHImg(ImageOf(document.Add(scan).Id()), std::make_shared<CPage>(scan));
  const Search search(document.Storage(), {u"secret"});
  ASSERT_EQ(DFRedactText(document.Storage(), &search.hit), RECERR::Ok);

  const TempDirectory directory;
  ASSERT_EQ(L_SaveDorvuStorageAs(document.Storage(), directory.WidePath("store").c_str()), RECERR::Ok);
  const LS_OBJID reopened = L_OpenDorvuStorage(directory.WidePath("store").c_str(), L_OM_READ_ONLY);
  const OpenedObject closer(reopened, L_CloseDorvuStorage);
  LS_OBJID image = ImageOf(document.Page(0).Id());
  image.sectionId = reopened.sectionId;
  CPage* redacted = nullptr;
  ASSERT_EQ(L_PIGetHImg(image, &redacted), RECERR::Ok);

  tagRECT word = search.hit.rects[0];
  for (int32_t i = 0; i < search.hit.hitLength; ++i) word = Union(word, search.hit.rects[i]);
  word = {TwipsToPixels(word.left, 150), TwipsToPixels(word.top, 150), TwipsToPixels(word.right, 150),
          TwipsToPixels(word.bottom, 150)};
  const tagRECT line = Inflated(word, 0, Height(word));
  for (const IMAGEINDEX index : kFullSizeImages) {
    const CImage& before = *scan.GetImage(index);
    const CImage& after = *redacted->GetImage(index);
    int wrong = 0;
    for (int y = 0; y < before.height / 4; ++y) {
      for (int x = 0; x < before.width / 2; ++x) {
        const tagRECT pixel{x, y, x + 1, y + 1};
        if (Contains(word, pixel)) wrong += after.Pixel(x, y) != ImageRgb{};
        if (!Contains(line, pixel)) wrong += after.Pixel(x, y) != before.Pixel(x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << static_cast<int>(index);
  }
}

// The pixels of a word in an image, by the image's own resolution across and down.
tagRECT WordOnImage(const _FoundText& hit, const CImage& image) {
  tagRECT word = hit.rects[hit.hitOffset];
  for (int32_t i = 0; i < hit.hitLength; ++i) word = Union(word, hit.rects[hit.hitOffset + i]);
  return {TwipsToPixels(word.left, image.dpiX), TwipsToPixels(word.top, image.dpiY),
          TwipsToPixels(word.right, image.dpiX), TwipsToPixels(word.bottom, image.dpiY)};
}

int NotBlack(const CImage& image, const tagRECT& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += image.Pixel(x, y) != ImageRgb{};
  }
  return count;
}

// A fax is scanned at half the resolution down that it has across, and the page's letters are placed by each of the
// two: so is the black box.
TEST(Redaction, BlacksOutTheWordInAnImageOfTwoResolutions) {
  const CPage scan = PageWith("One secret word\nAnother line", kBody.LineSpacing(400)).Scan(200);
  const CImage& square = *scan.GetImage(IMAGEINDEX::Current);
  CImage fax({square.width, square.height / 2, 200, 100, square.bitsPerPixel});
  fax.AllocatePixels();
  for (int y = 0; y < fax.height; ++y) {
    for (int x = 0; x < fax.width; ++x) fax.SetPixel(x, y, square.Pixel(x, 2 * y));
  }
  CPage faxed = scan;
  faxed.SetPageImage(fax);
  TestDocument document;
  const FormattedPage page = document.Add(scan);
  L_PIAttachHImg(ImageOf(page.Id()), std::make_shared<CPage>(faxed));
  const Search search(document.Storage(), {u"secret"});
  ASSERT_EQ(DFRedactText(document.Storage(), &search.hit), RECERR::Ok);

  CPage* redacted = nullptr;
  ASSERT_EQ(L_PIGetHImg(ImageOf(page.Id()), &redacted), RECERR::Ok);
  for (const IMAGEINDEX index : {IMAGEINDEX::Original, IMAGEINDEX::Current, IMAGEINDEX::BlackWhite}) {
    const CImage& image = *redacted->GetImage(index);
    const tagRECT word = WordOnImage(search.hit, image);
    ASSERT_TRUE(HasSurface(word));
    EXPECT_EQ(NotBlack(image, word), 0) << static_cast<int>(index);
  }
}

// A host that gives the recognised page with the scan as it was loaded, and no working image, keeps that scan alone in
// the store's file: it must not show the word when the store is opened again and redacted.
TEST(Redaction, BlacksOutTheWordInTheLoadedScanWhenThePageHasNoWorkingImage) {
  constexpr int kDpi = 150;
  const PageBuilder builder = PageWith("One secret word");
  CPage recognised = builder.Build(kDpi);
  recognised.SetImage(IMAGEINDEX::Original, *builder.Scan(kDpi).GetImage(IMAGEINDEX::Original));
  TestDocument document;
  const FormattedPage page = document.Add(recognised);
  ASSERT_EQ(L_PIKeepPixels(ImageOf(page.Id()), recognised), RECERR::Ok);
  const TempDirectory directory;
  ASSERT_EQ(L_SaveDorvuStorageAs(document.Storage(), directory.WidePath("store").c_str()), RECERR::Ok);
  const LS_OBJID reopened = L_OpenDorvuStorage(directory.WidePath("store").c_str(), L_OM_READ_ONLY);
  const OpenedObject closer(reopened, L_CloseDorvuStorage);

  const Search search(reopened, {u"secret"});
  ASSERT_TRUE(search.HasHit());
  ASSERT_EQ(DFRedactText(reopened, &search.hit), RECERR::Ok);
  LS_OBJID image = ImageOf(page.Id());
  image.sectionId = reopened.sectionId;
  CPage* redacted = nullptr;
  ASSERT_EQ(L_PIGetHImg(image, &redacted), RECERR::Ok);
  const OpenedObject lent(image, L_PIReleaseHImg);
  ASSERT_EQ(redacted->GetImage(IMAGEINDEX::Current), nullptr);
  const CImage& after = *redacted->GetImage(IMAGEINDEX::Original);
  EXPECT_EQ(NotBlack(after, WordOnImage(search.hit, after)), 0);
}

TEST(Redaction, BlacksOutEveryHitOfATwoColumnPageAndNothingAroundThem) {
  constexpr int kDpi = 150;
  for (const int options : {0, int{FindBackward}}) {
    PageBuilder builder;
    builder.Text({6200, 2400, 10800, 9000}, "Right open secret words");
    builder.Text({1440, 2400, 5800, 9000}, "Left secret secret words");
    const CPage scan = builder.Scan(kDpi);
    TestDocument document;
    const FormattedPage page = document.Add(scan);
    L_PIAttachHImg(ImageOf(page.Id()), std::make_shared<CPage>(scan));
    std::vector<tagRECT> hits;
    for (Search search(document.Storage(), {u"secret"}, options); search.HasHit(); search.Next()) {
      tagRECT hit = search.hit.rects[search.hit.hitOffset];
      for (int32_t i = 0; i < search.hit.hitLength; ++i) hit = Union(hit, search.hit.rects[search.hit.hitOffset + i]);
      hits.push_back({TwipsToPixels(hit.left, kDpi), TwipsToPixels(hit.top, kDpi), TwipsToPixels(hit.right, kDpi),
                      TwipsToPixels(hit.bottom, kDpi)});
      ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
    }
    ASSERT_EQ(hits.size(), 3U);
    EXPECT_THAT(page.Text(), MatchesRegex(R"(Left \|+ \|+ words.*Right open \|+ words.*)"));
    ASSERT_THAT(page.ColumnCounts(), ElementsAre(2));

    CPage* redacted = nullptr;
    ASSERT_EQ(L_PIGetHImg(ImageOf(page.Id()), &redacted), RECERR::Ok);
    for (const IMAGEINDEX index : {IMAGEINDEX::Original, IMAGEINDEX::Current, IMAGEINDEX::BlackWhite}) {
      const CImage& before = *scan.GetImage(index);
      const CImage& after = *redacted->GetImage(index);
      int wrong = 0;
      for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
          const tagRECT pixel{x, y, x + 1, y + 1};
          const auto holds = [&](const tagRECT& area) { return Contains(area, pixel); };
          if (std::ranges::any_of(hits, holds)) wrong += after.Pixel(x, y) != ImageRgb{};
          // The gap between two hits on a line turns black too.
          const bool nearHit = std::ranges::any_of(
              hits, [&](const tagRECT& hit) { return Contains(Inflated(hit, Width(hit), Height(hit)), pixel); });
          if (!nearHit) wrong += after.Pixel(x, y) != before.Pixel(x, y);
        }
      }
      EXPECT_EQ(wrong, 0) << static_cast<int>(index);
    }
  }
}

std::vector<_LS_LETTER> LettersOf(const FormattedPage& page) {
  const std::span<const _LS_LETTER> fromStore = LettersOfPage(page.Id());
  return {fromStore.begin(), fromStore.end()};
}

// A word at the top of the scan is blacked out down from the image's edge, where the box of its font size starts
// above it.
TEST(Redaction, BlacksOutAWordAtTheEdgeOfTheImageUpToThatEdge) {
  constexpr int kDpi = 150;
  constexpr int kPoints = 48;
  // A scan cut off just above the capitals: they touch the top of the image.
  PageBuilder builder;
  builder.Label({0, -130}, "Secret word", kBody.Size(kPoints));
  const CPage scan = builder.Scan(kDpi);
  TestDocument document;
  const FormattedPage page = document.Add(scan);
  L_PIAttachHImg(ImageOf(page.Id()), std::make_shared<CPage>(scan));

  const std::vector<_LS_LETTER> letters = LettersOf(page);
  ASSERT_EQ(letters.at(0).charCode, u'S');
  tagRECT word = letters[0].Rect();
  for (int32_t i = 0; i < 6; ++i) {
    ASSERT_GE(letters[i].l, 0);
    ASSERT_GE(letters[i].t, 0);
    ASSERT_LT(letters[i].t + letters[i].baseLine, 15 * kPoints);
    word = Union(word, letters[i].Rect());
  }
  ASSERT_LT(word.top, 20);

  RedactEach(document.Storage(), u"Secret");
  ASSERT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(\|+ word)")));
  CPage* redacted = nullptr;
  ASSERT_EQ(L_PIGetHImg(ImageOf(page.Id()), &redacted), RECERR::Ok);
  const CImage& image = *redacted->GetImage(IMAGEINDEX::Current);
  int notBlack = 0;
  for (int y = 0; y < TwipsToPixels(word.bottom, kDpi); ++y) {
    for (int x = TwipsToPixels(word.left, kDpi); x < TwipsToPixels(word.right, kDpi); ++x) {
      notBlack += image.Pixel(x, y) != ImageRgb{};
    }
  }
  EXPECT_EQ(notBlack, 0);
  const CImage& before = *scan.GetImage(IMAGEINDEX::Current);
  int changed = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = TwipsToPixels(letters[7].l, kDpi); x < image.width; ++x)
      changed += image.Pixel(x, y) != before.Pixel(x, y);
  }
  EXPECT_EQ(changed, 0);
}

// A word's box leaves out a coordinate of 0, as one that is not known: a first letter at the left edge of the page
// lies outside it, and is blacked out by its own box.
TEST(Redaction, BlacksOutAFirstLetterAtTheLeftEdgeOfTheImage) {
  constexpr int kDpi = 150;
  PageBuilder builder;
  builder.Label({0, 1440}, "Secret word", kBody.Size(48));
  const CPage scan = builder.Scan(kDpi);
  TestDocument document;
  const FormattedPage page = document.Add(scan);
  L_PIAttachHImg(ImageOf(page.Id()), std::make_shared<CPage>(scan));
  std::vector<_LS_LETTER> letters = LettersOf(page);
  ASSERT_EQ(letters.at(0).charCode, u'S');
  letters[0].l = 0;
  ASSERT_EQ(L_PPGModifyLetters(PhysicalPageOf(page.Id()), 0, &letters[0], 1), RECERR::Ok);
  const CImage& before = *scan.GetImage(IMAGEINDEX::Current);
  const tagRECT first{0, TwipsToPixels(letters[0].t, kDpi), TwipsToPixels(letters[1].l, kDpi),
                      TwipsToPixels(letters[0].b, kDpi)};
  ASSERT_GT(NotBlack(before, first), 0);

  RedactEach(document.Storage(), u"Secret");
  ASSERT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(\|+ word)")));
  CPage* redacted = nullptr;
  ASSERT_EQ(L_PIGetHImg(ImageOf(page.Id()), &redacted), RECERR::Ok);
  EXPECT_EQ(NotBlack(*redacted->GetImage(IMAGEINDEX::Current), first), 0);
}

// The boxes of the bars, which the store spreads over the bars of a word from its left to its right.
tagRECT BarsBox(const FormattedPage& page) {
  std::optional<tagRECT> box;
  for (const _LS_LETTER& letter : LettersOf(page)) {
    if (letter.charCode == u'|') box = Union(box.value_or(letter.Rect()), letter.Rect());
  }
  EXPECT_TRUE(box.has_value());
  return box.value_or(tagRECT{});
}

// A letter without a box does not pull the word's box out to the corner of the page: its left comes from the first
// letter that has one.
TEST(Redaction, AWordsBoxStartsAtItsFirstKnownCoordinates) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("A secret word"));
  std::vector<_LS_LETTER> letters = LettersOf(page);
  ASSERT_EQ(letters.at(2).charCode, u's');
  letters[2].SetRect({});
  L_PPGModifyLetters(PhysicalPageOf(page.Id()), 2, &letters[2], 1);

  RedactEach(document.Storage(), u"secret");
  ASSERT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(A \|+ word)")));
  const tagRECT bars = BarsBox(page);
  EXPECT_EQ(bars.left, letters[3].l);
  EXPECT_EQ(bars.right, letters[7].r);
}

// Runs of the store's directions 3 to 6 are vertical: the bars take the letters' own extent across the line, where a
// horizontal word takes it from the baseline and the font size.
TEST(Redaction, TakesTheDirectionsFromThreeToSixAsVertical) {
  for (const _LE_TEXTDIRECTION direction : {L_TD_UPSIDE_DOWN, L_TD_VERTICAL, L_TD_ROTATED_LEFT}) {
    TestDocument document;
    const FormattedPage page = document.Add(PageWith("A secret word"));
    ASSERT_EQ(L_LASetTextDirection(page.Areas().at(0).id, direction), RECERR::Ok);
    const std::vector<_LS_LETTER> letters = LettersOf(page);
    tagRECT word = letters.at(2).Rect();
    for (int32_t i = 3; i < 8; ++i) word = Union(word, letters[i].Rect());

    RedactEach(document.Storage(), u"secret");
    ASSERT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(A \|+ word)"))) << direction;
    EXPECT_EQ(BarsBox(page), word) << direction;
  }
}

// The store's own format of the first run of bars in the paragraph, without what its style gives.
_LS_CHARACTERFORMAT OwnFormatOfBars(LS_OBJID paragraph) {
  L_LPInitTextRunIterator(paragraph);
  _LS_COUNTRANGE range;
  for (bool isRun = false; Succeeded(L_LPNextTextRun(paragraph, &range, &isRun)) && isRun;) {
    const char16_t* text = nullptr;
    L_LPGetTextRunText(paragraph, &text);
    _LS_CHARACTERFORMAT format;
    L_LPGetTextRunFormat(paragraph, &format, false);
    if (text != nullptr && text[0] == u'|') return format;
  }
  ADD_FAILURE() << "no bars";
  return {};
}

// A character style that sets a larger size than the run's own leaves the bars and their box at the run's size.
TEST(Redaction, BarsTakeTheRunsOwnSizeWhateverItsStyleSets) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("A secret word"));
  const LS_OBJID paragraph = page.Paragraph("A").id;
  const int32_t ownSize = page.RunWith("secret").format.fontSize;
  ASSERT_GE(ownSize, 800);
  const LS_OBJID style = L_LPGAddLCharStyle(page.LogicalPage());
  ASSERT_EQ(L_LCSOpenLCharStyle(style), RECERR::Ok);
  ASSERT_EQ(L_LCSSetCharFormat(style, {.set = L_CF_FONTSIZE, .fontSize = 3 * ownSize}), RECERR::Ok);
  ASSERT_EQ(L_LCSCloseLCharStyle(style), RECERR::Ok);
  ASSERT_EQ(L_LPSetLCharStyle(paragraph, {2, 8}, style), RECERR::Ok);

  RedactEach(document.Storage(), u"secret");
  ASSERT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(A \|+ word)")));
  EXPECT_EQ(OwnFormatOfBars(paragraph).fontSize, ownSize);
  EXPECT_EQ(Height(BarsBox(page)), (15 + 5) * (ownSize / 100));
}

// The white space between two words takes all of its letters' boxes, left and top as they stand.
TEST(Redaction, AGapsBoxIsAllOfItsLettersBoxes) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("A secret word"));
  std::vector<_LS_LETTER> letters = LettersOf(page);
  ASSERT_EQ(letters.at(1).charCode, u' ');
  // Two white letters, the first of which reaches past the page's left edge.
  letters[1].l = -20;
  letters[2].charCode = u' ';
  ASSERT_EQ(L_PPGModifyLetters(PhysicalPageOf(page.Id()), 1, &letters[1], 2), RECERR::Ok);

  CTextRedactor redactor(page.LogicalPage());
  redactor.SetTextRange({0, static_cast<int32_t>(letters.size())});
  redactor.Run();
  const std::vector<_LS_LETTER> redacted = LettersOf(page);
  const auto gap = std::ranges::find(redacted, u' ', &_LS_LETTER::charCode);
  ASSERT_LT(gap + 1, redacted.end());
  // The store spreads the box over the letters, from the first one's left to the last one's right.
  EXPECT_EQ(gap[0].l, -20);
  EXPECT_EQ(gap[1].r, letters[2].r);
}

// On a tree that its caller holds, the redactor reads the page from that tree and leaves it whole.
TEST(Redaction, OfAParagraphOfAHeldTreeLeavesTheTreeToItsHolder) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("A secret word"));
  const ScopedNodeOwner owner;
  FontInfoCache fonts;
  NupaStorage storage;
  storage.m_fontCache = &fonts;
  const Ref<NupaPageHeader> held = NupaPageHeader::LoadFromPage(page.Id(), &storage);
  const NupaNodePtr paragraph = CollectNodesOfType(*held->m_logPage, NodeType::Para).front();
  const int32_t low = paragraph->m_Range.low;
  const std::size_t children = paragraph->m_list.size();
  {
    CTextRedactor redactor;
    redactor.SetParagraphRange(paragraph, {low + 2, low + 8});
    redactor.Run();
  }
  EXPECT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(A \|{4,9} word)")));
  EXPECT_EQ(paragraph->m_list.size(), children);
  EXPECT_EQ(paragraph->FindAncestor<NupaPageHeader>(), held);
  EXPECT_TRUE(held->m_physPage);
}

// One word whose store calls fail keeps the others from nothing: they are blacked out all the same, and the failure
// is reported in the end.
TEST(Redaction, GoesOnPastAWordThatCannotBeReplacedAndReportsIt) {
  PageBuilder builder;
  builder.Text({1440, 2400, 5800, 9000}, "Left secret words");
  builder.Text({6200, 2400, 10800, 9000}, "Right open secret");
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  const std::vector<_LS_LETTER> letters = LettersOf(page);

  CTextRedactor redactor(page.LogicalPage());
  redactor.SetTextRange({0, static_cast<int32_t>(letters.size())});
  // Under the redactor's feet, the store loses the letters of the paragraph that comes last.
  _LS_COUNTRANGE right;
  ASSERT_EQ(L_LPGetTextRegion(page.Paragraph("Right").id, &right), RECERR::Ok);
  ASSERT_EQ(L_LPSetTextRegion(page.Paragraph("Right").id, {right.low, right.low}), RECERR::Ok);
  EXPECT_THROW(redactor.Run(), RECERR);

  EXPECT_THAT(page.Text(), testing::StartsWith("|"));
  EXPECT_THAT(page.Text(), Not(HasSubstr("secret")));
  EXPECT_FALSE(FileHolds(document.Storage(), "Left"));
  EXPECT_TRUE(FileHolds(document.Storage(), "Right"));
}

// A picture that cannot be blacked out keeps neither the text of its own page nor the marked text of the pages after
// it readable, and the failure is reported.
TEST(Redaction, GoesOnPastAPictureThatCannotBeReadAndReportsIt) {
  const auto markAndExecute = [](LS_OBJID storage) {
    for (Search search(storage, {u"secret"}); search.HasHit(); search.Next()) {
      EXPECT_EQ(DFProcessText(search.handle, &search.hit, FTA_MarkForRedaction, true), RECERR::Ok);
    }
    return std::vector<RECERR>{DFExecuteRedaction(storage, -1)};
  };
  const auto byHits = [](LS_OBJID storage) {
    std::vector<RECERR> results;
    for (Search search(storage, {u"secret"}); search.HasHit(); search.Next()) {
      results.push_back(DFRedactText(search.handle, &search.hit));
    }
    return results;
  };
  using Redaction = std::function<std::vector<RECERR>(LS_OBJID)>;
  for (const Redaction& redact : {Redaction(markAndExecute), Redaction(byHits)}) {
    TestDocument document;
    KeepUnreadablePixels(ImageOf(document.Add(PageWith("The secret plan")).Id()), PageWith("The").Scan(100));
    document.Add(PageWith("Another secret page"));

    EXPECT_THAT(redact(document.Storage()), testing::Contains(RECERR::InvalidArgument));
    EXPECT_THAT(Search(document.Storage(), {u"secret"}).Hits(), IsEmpty());
    EXPECT_THAT(Search(document.Storage(), {u"plan", u"page"}).Hits(), testing::SizeIs(2));
  }
}

// White space shows nothing on the picture, which is then not read: a picture that cannot be read fails nothing.
TEST(Redaction, OfWhiteSpaceAloneLeavesThePictureUnread) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("The secret plan"));
  KeepUnreadablePixels(ImageOf(page.Id()), PageWith("The").Scan(100));
  const Search search(document.Storage(), {u" "});
  ASSERT_TRUE(search.HasHit());

  EXPECT_EQ(DFRedactText(document.Storage(), &search.hit), RECERR::Ok);
  EXPECT_THAT(page.Texts(), ElementsAre("The secret plan"));
  EXPECT_EQ(page.RunWith(" ").format.backgroundColor, L_C_Black);
}

// Once the picture has been read for words, its thumbnail goes, also when no box was blacked out on it.
TEST(Redaction, DropsTheThumbnailOfAPictureReadForWords) {
  CPage scan = PageWith("A secret word").Scan(100);
  scan.SetImage(IMAGEINDEX::Thumbnail, scan.GetImage(IMAGEINDEX::Current)->Cropped({0, 0, 40, 50}));
  TestDocument document;
  const FormattedPage page = document.Add(scan);
  L_PIAttachHImg(ImageOf(page.Id()), std::make_shared<CPage>(scan));
  // Words without boxes give nothing to black out.
  std::vector<_LS_LETTER> letters = LettersOf(page);
  for (_LS_LETTER& letter : letters) letter.SetRect({});
  ASSERT_EQ(L_PPGModifyLetters(PhysicalPageOf(page.Id()), 0, letters.data(), letters.size()), RECERR::Ok);

  RedactEach(document.Storage(), u"secret");
  ASSERT_THAT(page.Texts(), ElementsAre(MatchesRegex(R"(A \|+ word)")));
  CPage* redacted = nullptr;
  ASSERT_EQ(L_PIGetHImg(ImageOf(page.Id()), &redacted), RECERR::Ok);
  EXPECT_EQ(redacted->GetImage(IMAGEINDEX::Thumbnail), nullptr);
  EXPECT_EQ(NotBlack(*redacted->GetImage(IMAGEINDEX::Current), {0, 0, 10, 10}),
            NotBlack(*scan.GetImage(IMAGEINDEX::Current), {0, 0, 10, 10}));
}

// The page's lines, each up to the letter that ends it, with their white letters.
std::vector<std::string> StoreLines(const FormattedPage& page) {
  std::vector<std::string> lines(1);
  for (const _LS_LETTER& letter : LettersOf(page)) {
    lines.back() += static_cast<char>(letter.charCode);
    if ((letter.makeUp & L_MU_ENDOFLINE) != 0) lines.emplace_back();
  }
  lines.pop_back();
  return lines;
}

// Every line keeps its end: the last bar of a hyphenated word ends the line, and the soft break of a centred line stays
// a carriage return beside the bars.
TEST(Redaction, KeepsTheEndOfEveryLine) {
  struct Case {
    PageBuilder page;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases{
      {PageWith("Keep the hid-\nden treasure safe"),
       {"Keep the hid-", "den treasure safe\n"},
       {R"(\|+ \|+ \|+)", "\\|+ \\|+ \\|+\n"}},
      {PageWith("An annual report\nof the secret\nsociety", kBody.Centred()),
       {"An annual report\r", "of the secret\r", "society\n"},
       {"\\|+ \\|+ \\|+\r", "\\|+ \\|+ \\|+\r", "\\|+\n"}},
  };
  for (const Case& test : cases) {
    TestDocument document;
    const FormattedPage page = document.Add(test.page);
    ASSERT_EQ(StoreLines(page), test.before);
    CTextRedactor redactor(page.LogicalPage());
    redactor.SetTextRange({0, static_cast<int32_t>(LettersOf(page).size())});
    redactor.Run();

    const std::vector<std::string> lines = StoreLines(page);
    ASSERT_EQ(lines.size(), test.after.size()) << test.before[0];
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], MatchesRegex(test.after[i]));
  }
}

// Marked text is redacted run by run in the order of the page's paragraphs: a marked word whose last run touches the
// marked paragraph read before it is joined to that one, and its first run stays apart, so that the word becomes two
// words of bars.
TEST(Redaction, OfMarkedTextJoinsTheMarkedRunsInTheirOrder) {
  PageBuilder builder;
  builder.Zone({1440, 2400, 5800, 9000}).Paragraph("Left sec<b>ret</b>").Tight();
  builder.Zone({6200, 2400, 10800, 9000}).Paragraph("Open words").Tight();
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  const std::vector<_LS_LETTER> letters = LettersOf(page);
  const LS_OBJID first = page.Paragraph("Left").id;
  const LS_OBJID second = page.Paragraph("Open").id;
  _LS_COUNTRANGE left;
  _LS_COUNTRANGE open;
  ASSERT_EQ(L_LPGetTextRegion(first, &left), RECERR::Ok);
  ASSERT_EQ(L_LPGetTextRegion(second, &open), RECERR::Ok);
  ASSERT_EQ(left.high, open.low);
  // The paragraph read first holds the letters that follow those of the other, as a change of the reading order
  // leaves them.
  ASSERT_EQ(L_LPSetTextRegion(first, open), RECERR::Ok);
  ASSERT_EQ(L_LPSetTextRegion(second, left), RECERR::Ok);
  const int32_t secret = left.low + 5;
  ASSERT_EQ(letters.at(secret).charCode, u's');
  ASSERT_EQ(letters.at(secret + 3).charCode, u'r');
  ASSERT_LT(letters[secret + 2].r, letters[secret + 3].l);
  const _LS_CHARACTERFORMAT mark{.set = L_CF_BACKGROUNDCOLOR, .backgroundColor = kRedactionMark};
  ASSERT_EQ(L_LPGSetCharFormat(page.LogicalPage(), {secret, left.high}, mark), RECERR::Ok);
  ASSERT_EQ(L_LPGSetCharFormat(page.LogicalPage(), open, mark), RECERR::Ok);

  ASSERT_EQ(DFExecuteRedaction(document.Storage(), 0), RECERR::Ok);
  EXPECT_THAT(page.Text(), MatchesRegex(R"(\|+ \|+\s+Left \|+\s*)"));
  // The bars of "sec" end where its letters ended, and those of "ret" begin where its letters began.
  const std::vector<_LS_LETTER> redacted = LettersOf(page);
  const auto barsEndAtSec = std::ranges::adjacent_find(redacted, [&](const _LS_LETTER& a, const _LS_LETTER& b) {
    return a.charCode == u'|' && b.charCode == u'|' && a.r == letters[secret + 2].r && b.l == letters[secret + 3].l;
  });
  EXPECT_NE(barsEndAtSec, redacted.end());
}

// A paragraph may claim more letters than the page has, and an editor hands over a range of its own letters: the text
// is redacted up to the page's last letter.
TEST(Redaction, OfAParagraphThatClaimsMoreLettersStopsAtThePagesLast) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("Some secret words"));
  const LS_OBJID paragraph = page.Paragraph("Some").id;
  _LS_COUNTRANGE region;
  ASSERT_EQ(L_LPGetTextRegion(paragraph, &region), RECERR::Ok);
  ASSERT_EQ(region.high, static_cast<int32_t>(LettersOf(page).size()));
  ASSERT_EQ(L_LPSetTextRegion(paragraph, {region.low, region.high + 6}), RECERR::Ok);

  CTextRedactor redactor(page.LogicalPage());
  redactor.SetTextRange({region.low + 5, region.high + 6});
  EXPECT_NO_THROW(redactor.Run());
  EXPECT_FALSE(FileHolds(document.Storage(), "secret"));
  EXPECT_FALSE(FileHolds(document.Storage(), "words"));
  EXPECT_TRUE(FileHolds(document.Storage(), "Some"));
}

// The hyphen of a word cut at the end of its line is the line's last letter: redacted, it blacks out its own line
// only, not the end of the line after it, which runs on to the margin below it.
TEST(Redaction, BlacksOutAWordThatEndsItsLineOnItsLineOnly) {
  constexpr int kDpi = 150;
  const std::string words = "the quick brown fox jumps over a lazy dog and then runs far away into the wood";
  const std::string line = words + " where ";
  const CPage scan = PageWith(words + " exam-\nple " + line + line + line, kBody.Justified()).Scan(kDpi);
  TestDocument document;
  const FormattedPage page = document.Add(scan);
  L_PIAttachHImg(ImageOf(page.Id()), std::make_shared<CPage>(scan));
  const std::vector<_LS_LETTER> letters = LettersOf(page);
  const auto hyphen = std::ranges::find(letters, u'-', &_LS_LETTER::charCode);
  ASSERT_NE(hyphen, letters.end());
  ASSERT_NE(hyphen->makeUp & L_MU_ENDOFLINE, 0);
  const int32_t position = static_cast<int32_t>(hyphen - letters.begin());
  const _LS_LETTER word = *hyphen;
  tagRECT next = letters[position + 1].Rect();
  for (auto letter = hyphen + 2; letter != letters.end() && (letter[-1].makeUp & L_MU_ENDOFLINE) == 0; ++letter) {
    if (HasSurface(letter->Rect())) next = Union(next, letter->Rect());
  }
  ASSERT_GT(next.top, word.b);
  ASSERT_GE(next.right, word.r);

  CTextRedactor redactor(page.LogicalPage());
  redactor.SetTextRange({position, position + 1});
  redactor.Run();
  ASSERT_THAT(page.Text(), HasSubstr("exam|"));
  CPage* redacted = nullptr;
  ASSERT_EQ(L_PIGetHImg(ImageOf(page.Id()), &redacted), RECERR::Ok);
  const CImage& before = *scan.GetImage(IMAGEINDEX::Current);
  const CImage& after = *redacted->GetImage(IMAGEINDEX::Current);
  const tagRECT hyphenPixels{TwipsToPixels(word.l, kDpi), TwipsToPixels(word.t, kDpi), TwipsToPixels(word.r, kDpi),
                             TwipsToPixels(word.b, kDpi)};
  EXPECT_EQ(NotBlack(after, hyphenPixels), 0);
  int changed = 0;
  for (int y = TwipsToPixels(next.top, kDpi); y < TwipsToPixels(next.bottom, kDpi); ++y) {
    for (int x = hyphenPixels.left; x < hyphenPixels.right; ++x) changed += after.Pixel(x, y) != before.Pixel(x, y);
  }
  EXPECT_EQ(changed, 0);
}

TEST(Redaction, OfAPageWithoutALogicalPageDoesNothing) {
  TestDocument document;
  const FormattedPage page = document.Add(PageWith("Some words"));
  CTextRedactor redactor(L_NULL_ID);
  redactor.InitFromMarks();
  redactor.InitFromRange({0, 4});
  redactor.SetTextRange({0, 4});
  EXPECT_NO_THROW(redactor.Run());
  EXPECT_THAT(page.Texts(), ElementsAre("Some words"));
}

}  // namespace
