// A redaction reaches every copy of the text that the store keeps: the page's own letters, paragraphs and runs, the
// document's headers and footers, whether a page still shows them or not, and the virtual page that holds their text.
//
//   MORVAT_REDACTION_PAGES=path/to/pages build/release/bin/search_tests --gtest_filter='RedactionCopies.*'
//
// adds documents of real pages to the table of states: two report pages that share a numbered running title and two
// book pages whose running title is one word.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "Nupa/base/StoreCall.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "morvat/PageFormatter.h"
#include "search/ApproxMatcher.h"
#include "search/SearchFixture.h"
#include "stored/StoredPage.h"
#include "support/Format.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "support/TempDirectory.h"
#include "zontak/Characters.h"
#include "zontak/Hocr.h"

namespace {

using testing::IsEmpty;

constexpr int kMostRounds = 6;  // a word split at a line's end is found once the plain hits are gone

// The host's way: a whole-word search of the document, each hit redacted, and again until a search finds nothing.
// Gives the count of hits.
int RedactUntilNoHit(LS_OBJID storage, const std::u16string& word) {
  int hits = 0;
  for (int round = 0; round < kMostRounds; ++round) {
    int found = 0;
    for (Search search(storage, {word}, FindWholeWord); search.HasHit(); search.Next()) {
      EXPECT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
      ++found;
    }
    if (found == 0) return hits;
    hits += found;
  }
  ADD_FAILURE() << "hits of \"" << Utf8Str(word) << "\" are still found after " << kMostRounds << " rounds";
  return hits;
}

bool PartsWords(char16_t letter) { return letter <= u' ' || ChrUIsPunct(letter) || ChrUIsSpace(letter); }

// The words of a text, as the search parts them.
std::vector<std::u16string> WordsOf(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (const char16_t letter : text + u' ') {
    if (!PartsWords(letter)) {
      word += letter;
    } else if (!word.empty()) {
      words.push_back(std::exchange(word, {}));
    }
  }
  return words;
}

std::u16string Folded(std::u16string text) {
  for (char16_t& letter : text) letter = FoldLower(letter);
  return text;
}

std::u16string LettersText(LS_OBJID page) {
  LS_OBJID physical;
  L_PGGetPhysicalPage(page, &physical);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  if (!physical || L_PPGGetLetters(physical, &letters, &count) != RECERR::Ok) return {};
  std::u16string text;
  for (int32_t i = 0; i < count; ++i) text += letters[i].charCode;
  return text;
}

struct StoredText {
  std::string place;
  std::u16string text;
};

void AddParagraph(LS_OBJID paragraph, const std::string& place, std::vector<StoredText>& texts) {
  const char16_t* raw = nullptr;
  L_LPGetText(paragraph, &raw);
  texts.push_back({place + " paragraph", raw ? raw : u""});
  texts.push_back({place + " paragraph, joined", Utf8toUtf16(stored::OneLineText(stored::ReadLetters(paragraph)))});
  for (const stored::Run& run : stored::ReadRuns(paragraph)) texts.push_back({place + " run", Utf8toUtf16(run.text)});
}

void AddPage(LS_OBJID page, const std::string& place, std::vector<StoredText>& texts) {
  texts.push_back({place + " letters", LettersText(page)});
  const LS_OBJID logical = stored::LogicalPageOf(page);
  if (!logical) return;
  std::set<LS_OBJID> paragraphs;
  for (const LS_OBJID paragraph : stored::Descendants(logical, L_OT_LPARA)) paragraphs.insert(paragraph);
  for (const LS_OBJID article : stored::Articles(page)) {
    for (const LS_OBJID paragraph : stored::Descendants(article, L_OT_LPARA)) paragraphs.insert(paragraph);
  }
  for (const LS_OBJID paragraph : paragraphs) AddParagraph(paragraph, place, texts);
}

// Every text that the store holds, with where it stands.
std::vector<StoredText> StoredTexts(LS_OBJID storage) {
  std::vector<StoredText> texts;
  int number = 0;
  for (const LS_OBJID page : stored::Pages(storage)) AddPage(page, "page " + std::to_string(++number), texts);
  LS_OBJID virtualPage;
  if (L_SGetVirtualPage(storage, &virtualPage) == RECERR::Ok && virtualPage)
    AddPage(virtualPage, "virtual page", texts);
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  for (const TypedObjId& header : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    LS_OBJID article;
    L_DHFGetLArticleId(header.id, &article);
    const size_t pages = StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId).size();
    const std::string place = "document header or footer of " + std::to_string(pages) + " pages";
    for (const LS_OBJID paragraph : stored::Descendants(article, L_OT_LPARA)) AddParagraph(paragraph, place, texts);
  }
  return texts;
}

// Where the word stands whole, in any case.
std::vector<std::string> PlacesReading(const std::vector<StoredText>& texts, const std::u16string& word) {
  std::vector<std::string> places;
  for (const StoredText& text : texts) {
    for (const std::u16string& found : WordsOf(text.text)) {
      if (Folded(found) == Folded(word)) places.push_back(text.place + ": " + Utf8Str(text.text));
    }
  }
  return places;
}

// How often each word stands in each place, but the redacted ones and the bars.
std::map<std::string, int> OtherWords(const std::vector<StoredText>& texts, const std::vector<std::u16string>& words) {
  std::map<std::string, int> counts;
  for (const StoredText& text : texts) {
    for (const std::u16string& found : WordsOf(text.text)) {
      const bool redacted = std::ranges::any_of(words, [&](const auto& word) { return Folded(word) == Folded(found); });
      if (!redacted && found.find(u'|') == found.npos) ++counts[text.place + ": " + Utf8Str(found)];
    }
  }
  return counts;
}

int WordsInPages(LS_OBJID storage, const std::u16string& word) {
  int count = 0;
  for (const LS_OBJID page : stored::Pages(storage)) {
    for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
      count += std::ranges::count(WordsOf(Utf8toUtf16(paragraph.text)), Folded(word), Folded);
    }
  }
  return count;
}

// Saves the store and opens the file again, its changes staying in memory, so that it can be redacted in its turn.
class SavedStore {
 public:
  explicit SavedStore(LS_OBJID storage) {
    EXPECT_EQ(L_SaveDorvuStorageAs(storage, m_directory.WidePath("store").c_str()), RECERR::Ok);
    m_storage = L_OpenDorvuStorage(m_directory.WidePath("store").c_str(), L_OM_READ_ONLY);
    EXPECT_TRUE(m_storage);
  }
  SavedStore(const SavedStore&) = delete;
  ~SavedStore() { L_CloseDorvuStorage(m_storage); }

  LS_OBJID Storage() const { return m_storage; }

 private:
  TempDirectory m_directory;
  LS_OBJID m_storage;
};

std::vector<std::filesystem::path> DocumentFiles(const std::string& name) {
  if (name == "report") return {SourceTree() / "samples/report.hocr"};
  const std::filesystem::path pages = std::getenv("MORVAT_REDACTION_PAGES");
  if (name == "dp049+dp050") return {pages / "modern/dp049.hocr", pages / "modern/dp050.hocr"};
  return {pages / "books/valentinus_occulta_1603_0004.hocr", pages / "books/valentinus_occulta_1603_0005.hocr"};
}

TestDocument DocumentOf(const std::string& name) {
  TestDocument document;
  for (const std::filesystem::path& file : DocumentFiles(name)) {
    for (CPage& page : LoadHocrFile(file)) document.Add(std::move(page));
  }
  return document;
}

void PassAndFormatAgain(TestDocument& document) {
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  for (const LS_OBJID page : stored::Pages(document.Storage())) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
  }
}

TEST(RedactionCopies, AHostsRedactionLeavesTheWordNowhereInTheStoreOfAPassedDocumentFormattedAgain) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document = DocumentOf("report");
  PassAndFormatAgain(document);
  ASSERT_THAT(PlacesReading(StoredTexts(document.Storage()), u"harbour"), testing::Not(IsEmpty()));

  EXPECT_GT(RedactUntilNoHit(document.Storage(), u"harbour"), 0);
  EXPECT_THAT(PlacesReading(StoredTexts(document.Storage()), u"harbour"), IsEmpty());
  const SavedStore saved(document.Storage());
  EXPECT_THAT(PlacesReading(StoredTexts(saved.Storage()), u"harbour"), IsEmpty());
}

// Redacts the hits that `chosen` names by their page and their number on it, from 0; gives their count.
int RedactSome(LS_OBJID storage, const std::u16string& word, const std::function<bool(int, int)>& chosen) {
  int redacted = 0;
  std::map<int, int> hitsOfPage;
  for (Search search(storage, {word}, FindWholeWord); search.HasHit(); search.Next()) {
    if (!chosen(search.hit.pageIndex, hitsOfPage[search.hit.pageIndex]++)) continue;
    EXPECT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
    ++redacted;
  }
  return redacted;
}

int CopiesReading(LS_OBJID storage, const std::u16string& word) {
  std::vector<StoredText> texts = StoredTexts(storage);
  std::erase_if(texts, [](const StoredText& text) { return !text.place.starts_with("document header or footer"); });
  return static_cast<int>(PlacesReading(texts, word).size());
}

// The header that the pages showed before they were formatted again holds a copy of a line of each: a hit on that line
// takes the word from it, a hit elsewhere leaves it, and each other hit stays where it is.
TEST(RedactionCopies, TakeTheWordFromTheCopyOfTheLineThatHeldTheHitAndFromNothingElse) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  struct Choice {
    const char* what;
    std::function<bool(int, int)> chosen;
    int redacted;
    bool copyCleared;
  };
  const Choice choices[] = {
      {"the running header of the second page", [](int page, int hit) { return page == 1 && hit == 0; }, 1, true},
      {"the text of the first page", [](int page, int hit) { return page == 0 && hit == 1; }, 1, false},
      {"the running header of the last page and the text of the first",
       [](int page, int hit) { return (page == 2 && hit == 0) || (page == 0 && hit == 1); }, 2, true},
  };
  for (const Choice& choice : choices) {
    SCOPED_TRACE(choice.what);
    TestDocument document = DocumentOf("report");
    PassAndFormatAgain(document);
    const int shown = WordsInPages(document.Storage(), u"harbour");
    const int copies = CopiesReading(document.Storage(), u"harbour");
    ASSERT_EQ(shown, 4);
    ASSERT_GT(copies, 0);
    const std::vector<StoredText> before = StoredTexts(document.Storage());

    EXPECT_EQ(RedactSome(document.Storage(), u"harbour", choice.chosen), choice.redacted);
    EXPECT_EQ(WordsInPages(document.Storage(), u"harbour"), shown - choice.redacted);
    EXPECT_EQ(CopiesReading(document.Storage(), u"harbour"), choice.copyCleared ? 0 : copies);
    EXPECT_EQ(OtherWords(StoredTexts(document.Storage()), {u"harbour"}), OtherWords(before, {u"harbour"}));
  }
}

// The running title of four pages, copied to the document's header: a redaction takes from the copy what it takes from
// the page's own title, a word inside a longer one only where the search found it there.
TEST(RedactionCopies, TakeFromTheDocumentsHeaderTheWordAndNotTheLongerWordsThatHoldItsLetters) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  struct Row {
    int options;
    std::vector<std::u16string> kept;
    std::vector<std::u16string> gone;
  };
  const Row rows[] = {
      {FindWholeWord, {u"Other", u"news", u"weather"}, {u"the"}},
      {0, {u"news"}, {u"the", u"Other", u"weather"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    TestDocument document;
    for (uint32_t number = 0; number < 4; ++number) {
      PageBuilder page;
      page.Seed(number).Label({1440, 720}, "Other news of the weather");
      page.Text({1440, 2000, 10800, 13000}, "");
      document.Add(page);
    }
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    std::vector<StoredText> copies = StoredTexts(document.Storage());
    std::erase_if(copies, [](const StoredText& text) { return text.place.starts_with("page"); });
    ASSERT_THAT(PlacesReading(copies, u"Other"), testing::Not(IsEmpty()));

    for (Search search(document.Storage(), {u"the"}, row.options); search.HasHit(); search.Next()) {
      ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
    }
    std::vector<StoredText> texts = StoredTexts(document.Storage());
    std::erase_if(texts, [](const StoredText& text) { return text.place.starts_with("page"); });
    for (const std::u16string& word : row.kept) {
      EXPECT_EQ(PlacesReading(texts, word).size(), PlacesReading(copies, word).size()) << Utf8Str(word);
    }
    for (const std::u16string& word : row.gone) EXPECT_THAT(PlacesReading(texts, word), IsEmpty()) << Utf8Str(word);
  }
}

// Four pages under the running title "Annual report of the pilotage board", the first with a line of the same words
// lower down. The document's header copies the title of the pages that show it, and not a line of their text, however
// alike: only a hit in a title that the header copies takes the word from it.
TEST(RedactionCopies, TakeTheWordFromTheHeaderOfThePagesThatShowItOnlyForAHitInTheirTitle) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  struct Row {
    const char* what;
    bool formatFirstAgain;
    int page;
    bool inTitle;
    bool copyCleared;
  };
  const Row rows[] = {
      {"the line of a page that shows the header", false, 0, false, false},
      {"the title of a page that shows the header", false, 1, true, true},
      {"the title of a page formatted again, which the header no longer lists", true, 0, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestDocument document;
    for (uint32_t number = 0; number < 4; ++number) {
      PageBuilder page;
      page.Seed(number).Label({1440, 720}, "Annual report of the pilotage board");
      page.Text({1440, 2000, 10800, 7000}, "");
      if (number == 0) page.Label({1440, 9000}, "Annual report of the pilotage board");
      document.Add(page);
    }
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    if (row.formatFirstAgain) {
      ASSERT_EQ(document.Formatter().FormatPageInPlace(stored::Pages(document.Storage()).front()), RECERR::Ok);
    }
    const int shown = WordsInPages(document.Storage(), u"pilotage");
    const int copies = CopiesReading(document.Storage(), u"pilotage");
    ASSERT_EQ(shown, 5);
    ASSERT_GT(copies, 0);
    const std::vector<StoredText> before = StoredTexts(document.Storage());

    int redacted = 0;
    for (Search search(document.Storage(), {u"pilotage"}, FindWholeWord); search.HasHit(); search.Next()) {
      const bool inTitle = search.hit.rects[search.hit.hitOffset].top < 2000;
      if (search.hit.pageIndex != row.page || inTitle != row.inTitle) continue;
      ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
      ++redacted;
    }
    EXPECT_EQ(redacted, 1);
    EXPECT_EQ(WordsInPages(document.Storage(), u"pilotage"), shown - 1);
    EXPECT_EQ(CopiesReading(document.Storage(), u"pilotage"), row.copyCleared ? 0 : copies);
    EXPECT_EQ(OtherWords(StoredTexts(document.Storage()), {u"pilotage"}), OtherWords(before, {u"pilotage"}));
  }
}

// A host that walks the document's headers and footers, and the pages of each, redacting a word on each page that it
// reaches, reaches every one of them.
TEST(RedactionCopies, AHostThatRedactsWhileItWalksTheHeadersAndTheirPagesReachesEachOfThem) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document;
  for (uint32_t number = 0; number < 4; ++number) {
    PageBuilder page;
    page.Seed(number).Label({1440, 720}, "Other news of the weather");
    page.Text({1440, 2000, 10800, 13000}, "");
    document.Add(page);
  }
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  LS_OBJID logicalDocument;
  ASSERT_EQ(L_SGetLogicalDocument(document.Storage(), &logicalDocument), RECERR::Ok);
  for (int added = 0; added < 2; ++added) ASSERT_EQ(L_DHFCloseHdrFooter(L_DDAddHdr(logicalDocument)), RECERR::Ok);
  std::vector<LS_OBJID> headers, shown;
  for (const TypedObjId& header : StoreChildren(logicalDocument, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    headers.push_back(header.id);
    for (const TypedObjId& logical : StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      shown.push_back(logical.id);
    }
  }
  ASSERT_EQ(headers.size(), 3u);
  ASSERT_GT(shown.size(), 1u);
  const std::vector<LS_OBJID> pages = stored::Pages(document.Storage());

  std::vector<LS_OBJID> reachedHeaders, reachedPages;
  ASSERT_EQ(L_DDInitDHdrFooterIterator(logicalDocument), RECERR::Ok);
  for (LS_OBJID header;
       reachedHeaders.size() < 10 && L_DDNextDHdrFooterId(logicalDocument, &header) == RECERR::Ok && header;) {
    reachedHeaders.push_back(header);
    ASSERT_EQ(L_DHFInitLLogicalPageIterator(header), RECERR::Ok);
    for (LS_OBJID logical;
         reachedPages.size() < 10 && L_DHFNextLLogicalPageId(header, &logical) == RECERR::Ok && logical;) {
      reachedPages.push_back(logical);
      LS_OBJID page;
      ASSERT_EQ(L_LOGetParentId(logical, &page), RECERR::Ok);
      const int index = static_cast<int>(std::ranges::find(pages, page) - pages.begin());
      int redacted = 0;
      for (Search search(document.Storage(), {u"weather"}, FindWholeWord); search.HasHit(); search.Next()) {
        if (search.hit.pageIndex != index) continue;
        ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
        ++redacted;
      }
      EXPECT_EQ(redacted, 1) << "page " << index;
    }
  }
  EXPECT_EQ(reachedHeaders, headers);
  EXPECT_EQ(reachedPages, shown);
}

enum class State { Fresh, Passed, FormattedAgain, InSection, Moved, SavedAndOpened };

struct Case {
  std::string document;
  State state;
  std::vector<std::u16string> words;
};

std::vector<Case> Cases() {
  const std::map<std::string, std::vector<std::u16string>> words{
      {"report", {u"harbour", u"Annual", u"board", u"Page"}},
      {"dp049+dp050", {u"Overcoming", u"Barriers", u"Filipino", u"Political", u"Representation"}},
      {"valentinus", {u"Vorrede", u"Secreta", u"Johan"}},
  };
  std::vector<Case> cases;
  for (const auto& [document, its] : words) {
    if (document != "report" && !std::getenv("MORVAT_REDACTION_PAGES")) continue;
    for (const State state :
         {State::Fresh, State::Passed, State::FormattedAgain, State::InSection, State::Moved, State::SavedAndOpened}) {
      cases.push_back({document, state, its});
    }
  }
  return cases;
}

std::string StateName(State state) {
  static const char* const names[] = {"fresh",        "passed", "formatted again",
                                      "in a section", "moved",  "saved and opened"};
  return names[static_cast<int>(state)];
}

// Each word as often as the pages showed it, and nothing else, whatever state the document is in.
TEST(RedactionCopies, TakeEveryWordFromEveryCopyAndNothingElseInEachStateOfTheDocument) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  for (const Case& test : Cases()) {
    SCOPED_TRACE(test.document + ", " + StateName(test.state));
    TestDocument document = DocumentOf(test.document);
    if (test.state == State::Passed || test.state == State::Moved) {
      ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    } else if (test.state != State::Fresh) {
      PassAndFormatAgain(document);
    }
    if (test.state == State::Moved) {
      const LS_OBJID last = stored::Pages(document.Storage()).back();
      ASSERT_EQ(MovePage(0, document.Storage(), last, L_NULL_ID, nullptr, nullptr), RECERR::Ok);
    }
    if (test.state == State::InSection) {
      ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
      const LS_OBJID first = stored::Pages(document.Storage()).front();
      const DF_TUpdatePageStruct update{first, DFM_Essay};
      ASSERT_EQ(UpdatePage(0, document.Storage(), first, nullptr, nullptr, &update, 1), RECERR::Ok);
    }
    std::optional<SavedStore> saved;
    if (test.state == State::SavedAndOpened) saved.emplace(document.Storage());
    const LS_OBJID storage = saved ? saved->Storage() : document.Storage();

    const std::vector<StoredText> before = StoredTexts(storage);
    for (const std::u16string& word : test.words) {
      const int shown = WordsInPages(storage, word);
      EXPECT_GT(shown, 0) << Utf8Str(word);
      EXPECT_EQ(RedactUntilNoHit(storage, word), shown) << Utf8Str(word);
    }
    const std::vector<StoredText> after = StoredTexts(storage);
    for (const std::u16string& word : test.words) EXPECT_THAT(PlacesReading(after, word), IsEmpty()) << Utf8Str(word);
    EXPECT_EQ(OtherWords(after, test.words), OtherWords(before, test.words));
    if (test.state == State::InSection) EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);

    const SavedStore again(storage);
    for (const std::u16string& word : test.words) {
      EXPECT_THAT(PlacesReading(StoredTexts(again.Storage()), word), IsEmpty()) << Utf8Str(word);
    }
  }
}

}  // namespace
