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
#include "morvat/QMVFormatterMgr.h"
#include "search/ApproxMatcher.h"
#include "search/SearchFixture.h"
#include "store/StorePage.h"
#include "support/Format.h"
#include "support/LogCapture.h"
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

struct StoreText {
  std::string place;
  std::u16string text;
};

void AddParagraph(LS_OBJID paragraph, const std::string& place, std::vector<StoreText>& texts) {
  const char16_t* raw = nullptr;
  L_LPGetText(paragraph, &raw);
  texts.push_back({place + " paragraph", raw ? raw : u""});
  texts.push_back(
      {place + " paragraph, joined", Utf8toUtf16(from_store::OneLineText(from_store::ReadLetters(paragraph)))});
  for (const from_store::Run& run : from_store::ReadRuns(paragraph))
    texts.push_back({place + " run", Utf8toUtf16(run.text)});
}

void AddPage(LS_OBJID page, const std::string& place, std::vector<StoreText>& texts) {
  texts.push_back({place + " letters", LettersText(page)});
  const LS_OBJID logical = from_store::LogicalPageOf(page);
  if (!logical) return;
  std::set<LS_OBJID> paragraphs;
  for (const LS_OBJID paragraph : from_store::Descendants(logical, L_OT_LPARA)) paragraphs.insert(paragraph);
  for (const LS_OBJID article : from_store::Articles(page)) {
    for (const LS_OBJID paragraph : from_store::Descendants(article, L_OT_LPARA)) paragraphs.insert(paragraph);
  }
  for (const LS_OBJID paragraph : paragraphs) AddParagraph(paragraph, place, texts);
}

// Every text that the store holds, with where it stands.
std::vector<StoreText> StoreTexts(LS_OBJID storage) {
  std::vector<StoreText> texts;
  int number = 0;
  for (const LS_OBJID page : from_store::Pages(storage)) AddPage(page, "page " + std::to_string(++number), texts);
  LS_OBJID virtualPage;
  if (L_SGetVirtualPage(storage, &virtualPage) == RECERR::Ok && virtualPage)
    AddPage(virtualPage, "virtual page", texts);
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  std::map<LS_OBJID, int> numbers;
  for (const LS_OBJID page : from_store::Pages(storage)) numbers[from_store::LogicalPageOf(page)] = 1 + numbers.size();
  // As each page that lists it reads it: a redaction may give a page a header of its own.
  for (const TypedObjId& header : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    LS_OBJID article;
    L_DHFGetLArticleId(header.id, &article);
    std::vector<std::string> places;
    for (const TypedObjId& page : StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      places.push_back("document header or footer of page " + std::to_string(numbers[page.id]));
    }
    if (places.empty()) places.push_back("document header or footer of no page");
    for (const std::string& place : places) {
      for (const LS_OBJID paragraph : from_store::Descendants(article, L_OT_LPARA))
        AddParagraph(paragraph, place, texts);
    }
  }
  return texts;
}

// Where the word stands whole, in any case.
std::vector<std::string> PlacesReading(const std::vector<StoreText>& texts, const std::u16string& word) {
  std::vector<std::string> places;
  for (const StoreText& text : texts) {
    for (const std::u16string& found : WordsOf(text.text)) {
      if (Folded(found) == Folded(word)) places.push_back(text.place + ": " + Utf8Str(text.text));
    }
  }
  return places;
}

// How often each word stands in each place, but the redacted ones and the bars.
std::map<std::string, int> OtherWords(const std::vector<StoreText>& texts, const std::vector<std::u16string>& words) {
  std::map<std::string, int> counts;
  for (const StoreText& text : texts) {
    // It gains the letters of a header or footer that a redaction gives a page of its own, which its pages read.
    if (text.place.starts_with("virtual page")) continue;
    for (const std::u16string& found : WordsOf(text.text)) {
      const bool redacted = std::ranges::any_of(words, [&](const auto& word) { return Folded(word) == Folded(found); });
      if (!redacted && found.find(u'|') == found.npos) ++counts[text.place + ": " + Utf8Str(found)];
    }
  }
  return counts;
}

int WordsInPages(LS_OBJID storage, const std::u16string& word) {
  int count = 0;
  for (const LS_OBJID page : from_store::Pages(storage)) {
    for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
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
  if (name == "samples") {
    return {SourceTree() / "samples/letter.hocr", SourceTree() / "samples/newsletter.hocr",
            SourceTree() / "samples/report.hocr"};
  }
  const char* folder = std::getenv("MORVAT_REDACTION_PAGES");
  const std::filesystem::path pages = folder ? folder : std::getenv("MORVAT_REDACTION_UNDO_PAGES");
  const auto numbered = [&](const std::string& stem, int first, int last, int digitCount) {
    std::vector<std::filesystem::path> files;
    for (int number = first; number <= last; ++number) {
      const std::string digits = std::to_string(number);
      files.push_back(pages / (stem + std::string(digitCount - digits.size(), '0') + digits + ".hocr"));
    }
    return files;
  };
  if (name == "dp049+dp050") return numbered("modern/dp", 49, 50, 3);
  if (name == "dp001-dp004") return numbered("modern/dp", 1, 4, 3);
  if (name == "dp048-dp053") return numbered("modern/dp", 48, 53, 3);
  if (name == "columns dp040-dp043") return numbered("columns/dp", 40, 43, 3);
  if (name == "valentinus 0031-0033") return numbered("books/valentinus_occulta_1603_", 31, 33, 4);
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
  for (const LS_OBJID page : from_store::Pages(document.Storage())) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
  }
}

TEST(RedactionCopies, AHostsRedactionLeavesTheWordNowhereInTheStoreOfAPassedDocumentFormattedAgain) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document = DocumentOf("report");
  PassAndFormatAgain(document);
  ASSERT_THAT(PlacesReading(StoreTexts(document.Storage()), u"harbour"), testing::Not(IsEmpty()));

  EXPECT_GT(RedactUntilNoHit(document.Storage(), u"harbour"), 0);
  EXPECT_THAT(PlacesReading(StoreTexts(document.Storage()), u"harbour"), IsEmpty());
  const SavedStore saved(document.Storage());
  EXPECT_THAT(PlacesReading(StoreTexts(saved.Storage()), u"harbour"), IsEmpty());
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
  std::vector<StoreText> texts = StoreTexts(storage);
  std::erase_if(texts, [](const StoreText& text) { return !text.place.starts_with("document header or footer"); });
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
    const std::vector<StoreText> before = StoreTexts(document.Storage());

    EXPECT_EQ(RedactSome(document.Storage(), u"harbour", choice.chosen), choice.redacted);
    EXPECT_EQ(WordsInPages(document.Storage(), u"harbour"), shown - choice.redacted);
    EXPECT_EQ(CopiesReading(document.Storage(), u"harbour"), choice.copyCleared ? 0 : copies);
    EXPECT_EQ(OtherWords(StoreTexts(document.Storage()), {u"harbour"}), OtherWords(before, {u"harbour"}));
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
    std::vector<StoreText> copies = StoreTexts(document.Storage());
    std::erase_if(copies, [](const StoreText& text) { return text.place.starts_with("page"); });
    ASSERT_THAT(PlacesReading(copies, u"Other"), testing::Not(IsEmpty()));

    for (Search search(document.Storage(), {u"the"}, row.options); search.HasHit(); search.Next()) {
      ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
    }
    std::vector<StoreText> texts = StoreTexts(document.Storage());
    std::erase_if(texts, [](const StoreText& text) { return text.place.starts_with("page"); });
    const auto headers = [](std::vector<StoreText> all) {
      std::erase_if(all, [](const StoreText& text) { return !text.place.starts_with("document header"); });
      return all;
    };
    for (const std::u16string& word : row.kept) {
      EXPECT_EQ(PlacesReading(headers(texts), word).size(), PlacesReading(headers(copies), word).size())
          << Utf8Str(word);
    }
    for (const std::u16string& word : row.gone) EXPECT_THAT(PlacesReading(texts, word), IsEmpty()) << Utf8Str(word);
  }
}

// Four pages under the running title "Annual report of the pilotage board", the first with a line of the same words
// lower down. The document's header copies the title of the pages that show it, and not a line of their text, however
// alike: only a hit in a title that the header copies takes the word from it, and only from the header of the hit's
// page, the others keeping theirs as they show it. A page formatted again no longer shows the header, whose other
// pages still do: the hit's title is no copy of it.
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
      {"the title of a page formatted again, which the header no longer lists", true, 0, true, false},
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
      ASSERT_EQ(document.Formatter().FormatPageInPlace(from_store::Pages(document.Storage()).front()), RECERR::Ok);
    }
    const int shown = WordsInPages(document.Storage(), u"pilotage");
    const int copies = CopiesReading(document.Storage(), u"pilotage");
    ASSERT_EQ(shown, 5);
    ASSERT_GT(copies, 0);
    const std::vector<StoreText> before = StoreTexts(document.Storage());

    int redacted = 0;
    for (Search search(document.Storage(), {u"pilotage"}, FindWholeWord); search.HasHit(); search.Next()) {
      const bool inTitle = search.hit.rects[search.hit.hitOffset].top < 2000;
      if (search.hit.pageIndex != row.page || inTitle != row.inTitle) continue;
      ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
      ++redacted;
    }
    EXPECT_EQ(redacted, 1);
    EXPECT_EQ(WordsInPages(document.Storage(), u"pilotage"), shown - 1);
    const int pagesListed = row.formatFirstAgain ? 3 : 4;
    EXPECT_EQ(CopiesReading(document.Storage(), u"pilotage"), row.copyCleared ? copies / pagesListed * 3 : copies);
    EXPECT_EQ(OtherWords(StoreTexts(document.Storage()), {u"pilotage"}), OtherWords(before, {u"pilotage"}));
  }
}

// A host that walks the document's headers and footers, and the pages of each, redacting a word on each page that it
// reaches, reaches every one of them once, and then the headers that the redactions gave the pages that kept the word.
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
  const std::vector<LS_OBJID> pages = from_store::Pages(document.Storage());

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
  ASSERT_GE(reachedHeaders.size(), headers.size());
  EXPECT_EQ(std::vector(reachedHeaders.begin(), reachedHeaders.begin() + headers.size()), headers);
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
      {"samples", {u"report", u"harbour", u"Page"}},
      {"dp001-dp004", {u"YARROW", u"observer"}},
      {"dp048-dp053", {u"Overcoming", u"Political", u"Filipino"}},
  };
  std::vector<Case> cases;
  for (const auto& [document, its] : words) {
    const bool sample = document == "report" || document == "samples";
    if (!sample && !std::getenv("MORVAT_REDACTION_PAGES")) continue;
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

void BringIntoState(TestDocument& document, State state, std::optional<SavedStore>& saved) {
  if (state == State::Passed || state == State::Moved) {
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  } else if (state != State::Fresh) {
    PassAndFormatAgain(document);
  }
  if (state == State::Moved) {
    const LS_OBJID last = from_store::Pages(document.Storage()).back();
    ASSERT_EQ(MovePage(0, document.Storage(), last, L_NULL_ID, nullptr, nullptr), RECERR::Ok);
  }
  if (state == State::InSection) {
    ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const LS_OBJID first = from_store::Pages(document.Storage()).front();
    const DF_TUpdatePageStruct update{first, DFM_Essay};
    ASSERT_EQ(UpdatePage(0, document.Storage(), first, nullptr, nullptr, &update, 1), RECERR::Ok);
  }
  if (state == State::SavedAndOpened) saved.emplace(document.Storage());
}

// Each word as often as the pages showed it, and nothing else, whatever state the document is in.
TEST(RedactionCopies, TakeEveryWordFromEveryCopyAndNothingElseInEachStateOfTheDocument) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  int readable = 0;
  for (const Case& test : Cases()) {
    SCOPED_TRACE(test.document + ", " + StateName(test.state));
    TestDocument document = DocumentOf(test.document);
    std::optional<SavedStore> saved;
    ASSERT_NO_FATAL_FAILURE(BringIntoState(document, test.state, saved));
    const LS_OBJID storage = saved ? saved->Storage() : document.Storage();

    const std::vector<StoreText> before = StoreTexts(storage);
    for (const std::u16string& word : test.words) {
      const int shown = WordsInPages(storage, word);
      EXPECT_GT(shown, 0) << Utf8Str(word);
      EXPECT_EQ(RedactUntilNoHit(storage, word), shown) << Utf8Str(word);
    }
    const std::vector<StoreText> after = StoreTexts(storage);
    for (const std::u16string& word : test.words) {
      EXPECT_THAT(PlacesReading(after, word), IsEmpty()) << Utf8Str(word);
      readable += static_cast<int>(PlacesReading(after, word).size());
    }
    EXPECT_EQ(OtherWords(after, test.words), OtherWords(before, test.words));
    if (test.state == State::InSection) EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);

    const SavedStore again(storage);
    for (const std::u16string& word : test.words) {
      EXPECT_THAT(PlacesReading(StoreTexts(again.Storage()), word), IsEmpty()) << Utf8Str(word);
    }
  }
  std::printf("search and redact until no hit: %d places still read a word\n", readable);
}

// --- One hit at a time ---
//
// What a page shows on each side, and what the document's headers and footers hold, as words, so that one redaction
// can be held against what it may change: the hit, and the copies of the hit's own text.

enum class Side { None, Header, Footer };

Side SideOfGroup(LS_OBJID group) {
  _LE_GROUPTYPE type = L_GT_NONE;
  L_LGGetType(group, &type);
  if (type == L_GT_HEADER || type == L_GT_DOC_HEADER || type == L_GT_PAGE_HEADER) return Side::Header;
  if (type == L_GT_FOOTER || type == L_GT_DOC_FOOTER || type == L_GT_PAGE_FOOTER) return Side::Footer;
  return Side::None;
}

using Words = std::vector<std::u16string>;

struct ShownParagraph {
  _LS_COUNTRANGE region;
  Side side;
  Words words;
};

// The paragraphs below a logical page or an article in the order in which a search reads them.
void CollectShown(const TypedObjId& object, Side side, std::span<const _LS_LETTER> letters,
                  std::vector<ShownParagraph>& paragraphs) {
  const auto members = [&](auto init, auto next) { return StoreChildren(object.id, init, next); };
  std::vector<TypedObjId> children;
  switch (object.type) {
    case L_OT_LPARA: {
      _LS_COUNTRANGE region{0, 0};
      L_LPGetTextRegion(object.id, &region);
      std::u16string text;
      for (int32_t at = std::max(region.low, 0); at < std::min<int32_t>(region.high, letters.size()); ++at) {
        text += letters[at].charCode;
      }
      Words words = WordsOf(text);
      for (std::u16string& word : words) word = Folded(word);
      paragraphs.push_back({region, side, std::move(words)});
      return;
    }
    case L_OT_LOGICALPAGE:
      children = members(L_LPGInitArticleIterator, L_LPGNextArticleId);
      break;
    case L_OT_LARTICLE:
      children = members(L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
      break;
    case L_OT_LGROUP:
      if (side == Side::None) side = SideOfGroup(object.id);
      children = members(L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
      break;
    case L_OT_LTABLE:
      children = members(L_LTInitLCellIterator, L_LTNextLCell);
      break;
    case L_OT_LCELL:
      children = members(L_LCInitLParalikeIterator, L_LCNextLParalikeId);
      break;
    default:
      return;
  }
  for (const TypedObjId& child : children) CollectShown(child, side, letters, paragraphs);
}

std::span<const _LS_LETTER> LettersOf(LS_OBJID page) {
  LS_OBJID physical;
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  if (L_PGGetPhysicalPage(page, &physical) != RECERR::Ok || !physical ||
      L_PPGGetLetters(physical, &letters, &count) != RECERR::Ok) {
    return {};
  }
  return {letters, static_cast<std::size_t>(count)};
}

struct ShownPage {
  LS_OBJID logical;
  std::vector<ShownParagraph> paragraphs;

  Words WordsOfSide(Side side) const {
    Words words;
    for (const ShownParagraph& paragraph : paragraphs) {
      if (paragraph.side == side) words.insert(words.end(), paragraph.words.begin(), paragraph.words.end());
    }
    return words;
  }
  Words AllWords() const {
    Words words;
    for (const ShownParagraph& paragraph : paragraphs)
      words.insert(words.end(), paragraph.words.begin(), paragraph.words.end());
    return words;
  }
};

struct HeldHeader {
  LS_OBJID id;
  Side side;
  std::vector<int> pages;  // indices of the pages that it lists
  Words words;
};

struct DocumentWords {
  std::vector<ShownPage> pages;
  std::vector<HeldHeader> headers;
  Words elsewhere;  // on the virtual page, outside the headers and footers
};

DocumentWords WordsOfDocument(LS_OBJID storage) {
  DocumentWords document;
  std::map<LS_OBJID, int> indices;
  for (const LS_OBJID page : from_store::Pages(storage)) {
    ShownPage& shown = document.pages.emplace_back();
    shown.logical = from_store::LogicalPageOf(page);
    indices[shown.logical] = static_cast<int>(document.pages.size()) - 1;
    if (shown.logical) CollectShown({L_OT_LOGICALPAGE, shown.logical}, Side::None, LettersOf(page), shown.paragraphs);
  }
  LS_OBJID virtualPage = L_NULL_ID;
  L_SGetVirtualPage(storage, &virtualPage);
  const std::span<const _LS_LETTER> virtualLetters =
      virtualPage ? LettersOf(virtualPage) : std::span<const _LS_LETTER>{};
  std::vector<bool> inHeaders(virtualLetters.size(), false);
  LS_OBJID logicalDocument;
  L_SGetLogicalDocument(storage, &logicalDocument);
  for (const TypedObjId& header : StoreChildren(logicalDocument, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    HeldHeader& held = document.headers.emplace_back();
    held.id = header.id;
    _LE_HDRFOOTYPE type = L_HDRFOO_HEADER;
    L_DHFGetType(header.id, &type);
    held.side = type == L_HDRFOO_HEADER ? Side::Header : Side::Footer;
    for (const TypedObjId& logical : StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      if (indices.contains(logical.id)) held.pages.push_back(indices[logical.id]);
    }
    LS_OBJID article = L_NULL_ID;
    L_DHFGetLArticleId(header.id, &article);
    if (!article || !L_IsValidObj(article)) continue;
    std::vector<ShownParagraph> paragraphs;
    CollectShown({L_OT_LARTICLE, article}, Side::None, virtualLetters, paragraphs);
    for (const ShownParagraph& paragraph : paragraphs) {
      held.words.insert(held.words.end(), paragraph.words.begin(), paragraph.words.end());
      for (int32_t at = std::max(paragraph.region.low, 0);
           at < std::min<int32_t>(paragraph.region.high, virtualLetters.size()); ++at) {
        inHeaders[at] = true;
      }
    }
  }
  std::u16string rest;
  for (std::size_t at = 0; at < virtualLetters.size(); ++at) rest += inHeaders[at] ? u' ' : virtualLetters[at].charCode;
  for (const std::u16string& word : WordsOf(rest)) document.elsewhere.push_back(Folded(word));
  return document;
}

bool IsNumber(const std::u16string& word) {
  return !word.empty() && std::ranges::all_of(word, [](char16_t letter) { return letter >= u'0' && letter <= u'9'; });
}

bool IsBars(const std::u16string& word) { return word.find(u'|') != word.npos; }

// A page number that the header was copied with reads as the page's own, and bars as bars of any length.
bool ReadAlike(const Words& one, const Words& other) {
  return std::ranges::equal(one, other, [](const std::u16string& a, const std::u16string& b) {
    return a == b || (IsNumber(a) && IsNumber(b)) || (IsBars(a) && IsBars(b));
  });
}

// One text holds the other's words in a row, a redacted word standing for any.
bool HoldsInARow(const Words& text, const Words& part) {
  if (part.empty() || part.size() > text.size()) return false;
  for (std::size_t shift = 0; shift + part.size() <= text.size(); ++shift) {
    bool holds = true;
    for (std::size_t i = 0; holds && i < part.size(); ++i) {
      holds = text[shift + i] == part[i] || IsBars(text[shift + i]) || IsBars(part[i]);
    }
    if (holds) return true;
  }
  return false;
}

// The words that one text lost and gained against the other, but `allowed` losses of `word`; bars gained count not.
int ChangedWords(const Words& before, const Words& after, const std::u16string& word, int allowed) {
  std::map<std::u16string, int> counts;
  for (const std::u16string& found : before) ++counts[found];
  for (const std::u16string& found : after) --counts[found];
  int changed = 0;
  for (const auto& [found, count] : counts) {
    if (count > 0) changed += found == word ? std::max(count - allowed, 0) : count;
    if (count < 0 && !IsBars(found)) changed += -count;
  }
  return changed;
}

struct Hit {
  int page;
  int paragraph;  // of the page, in reading order
};

// The paragraph that holds a hit's first letter, counted as the search counts letters.
Hit HitIn(const DocumentWords& document, const _FoundText& found) {
  const int32_t index = found.contextStart + found.hitOffset;
  const ShownPage& page = document.pages[found.pageIndex];
  int32_t first = 0;
  for (std::size_t paragraph = 0; paragraph < page.paragraphs.size(); ++paragraph) {
    const auto [low, high] = page.paragraphs[paragraph].region;
    if (low < 0 || low >= high) continue;
    if (index < first + high - low) return {found.pageIndex, static_cast<int>(paragraph)};
    first += high - low;
  }
  return {found.pageIndex, -1};
}

bool ShowsInAGroupOfItsOwn(const DocumentWords& document, const HeldHeader& header) {
  return std::ranges::any_of(header.pages,
                             [&](int page) { return !document.pages[page].WordsOfSide(header.side).empty(); });
}

// Whether the header or footer is a copy of the hit's own text: of the group of the hit's page that held it, or, where
// no page shows it in a group of its own, of the hit's paragraph by its words.
bool CopiesTheHit(const DocumentWords& before, const HeldHeader& header, Hit hit) {
  const ShownParagraph& paragraph = before.pages[hit.page].paragraphs[hit.paragraph];
  if (std::ranges::find(header.pages, hit.page) != header.pages.end() && paragraph.side == header.side) return true;
  if (ShowsInAGroupOfItsOwn(before, header)) return false;
  return HoldsInARow(header.words, paragraph.words) || HoldsInARow(paragraph.words, header.words);
}

const HeldHeader* ListingPage(const DocumentWords& document, int page, Side side) {
  for (const HeldHeader& header : document.headers) {
    if (header.side == side && std::ranges::find(header.pages, page) != header.pages.end()) return &header;
  }
  return nullptr;
}

// The header before the redaction that one after it stands for: itself, or the one that listed its pages.
const HeldHeader* Origin(const DocumentWords& before, const HeldHeader& after) {
  for (const HeldHeader& header : before.headers) {
    if (header.id == after.id) return &header;
  }
  for (const int page : after.pages) {
    if (const HeldHeader* listing = ListingPage(before, page, after.side)) return listing;
  }
  return nullptr;
}

struct Figures {
  int redactions = 0;
  int wronglyChanged = 0;    // words that are neither the hit nor in a copy of its own text
  int readingOtherwise = 0;  // headers and footers that read otherwise than a page that they list shows
};

Figures CompareOneRedaction(const DocumentWords& before, const DocumentWords& after, Hit hit,
                            const std::u16string& word) {
  Figures figures;
  for (std::size_t page = 0; page < before.pages.size() && page < after.pages.size(); ++page) {
    const int allowed = static_cast<int>(page) == hit.page ? 1 : 0;
    figures.wronglyChanged += ChangedWords(before.pages[page].AllWords(), after.pages[page].AllWords(), word, allowed);
  }
  std::set<LS_OBJID> matched;
  for (const HeldHeader& header : after.headers) {
    const HeldHeader* origin = Origin(before, header);
    if (!origin) {
      figures.wronglyChanged += ChangedWords({}, header.words, word, 0);
      continue;
    }
    matched.insert(origin->id);
    figures.wronglyChanged += ChangedWords(origin->words, header.words, word,
                                           hit.paragraph >= 0 && CopiesTheHit(before, *origin, hit) ? 1 : 0);
    bool readsOtherwise = false;
    for (const int page : header.pages) {
      const Words shown = after.pages[page].WordsOfSide(header.side);
      if (shown.empty() || ReadAlike(shown, header.words)) continue;
      // Only where the page and the one that listed it agreed before.
      const HeldHeader* listing = ListingPage(before, page, header.side);
      if (listing && ReadAlike(before.pages[page].WordsOfSide(header.side), listing->words)) readsOtherwise = true;
    }
    figures.readingOtherwise += readsOtherwise ? 1 : 0;
  }
  for (const HeldHeader& header : before.headers) {
    if (!matched.contains(header.id)) figures.wronglyChanged += ChangedWords(header.words, {}, word, 0);
  }
  figures.wronglyChanged +=
      ChangedWords(before.elsewhere, after.elsewhere, word, static_cast<int>(before.elsewhere.size()));
  return figures;
}

// For each word and state, each hit redacted alone in a document made anew: what changed beside the hit and its
// copies, and which headers and footers no longer read as their pages show them.
TEST(RedactionCopies, OneHitAtATimeTakesTheHitAndTheCopiesOfItsOwnTextAndNothingThatAPageStillShows) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  Figures total;
  for (const Case& test : Cases()) {
    SCOPED_TRACE(test.document + ", " + StateName(test.state));
    Figures figures;
    for (const std::u16string& word : test.words) {
      SCOPED_TRACE(Utf8Str(word));
      int hits = 0;
      {
        TestDocument document = DocumentOf(test.document);
        std::optional<SavedStore> saved;
        ASSERT_NO_FATAL_FAILURE(BringIntoState(document, test.state, saved));
        for (Search search(saved ? saved->Storage() : document.Storage(), {word}, FindWholeWord); search.HasHit();
             search.Next()) {
          ++hits;
        }
      }
      for (int chosen = 0; chosen < hits; ++chosen) {
        TestDocument document = DocumentOf(test.document);
        std::optional<SavedStore> saved;
        ASSERT_NO_FATAL_FAILURE(BringIntoState(document, test.state, saved));
        const LS_OBJID storage = saved ? saved->Storage() : document.Storage();
        const DocumentWords before = WordsOfDocument(storage);
        std::optional<Hit> hit;
        int number = 0;
        for (Search search(storage, {word}, FindWholeWord); search.HasHit(); search.Next()) {
          if (number++ != chosen) continue;
          hit = HitIn(before, search.hit);
          ASSERT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
          break;
        }
        ASSERT_TRUE(hit);
        const Figures one = CompareOneRedaction(before, WordsOfDocument(storage), *hit, Folded(word));
        if (one.wronglyChanged != 0 || one.readingOtherwise != 0) {
          ADD_FAILURE() << "hit " << chosen << " on page " << hit->page + 1 << ": " << one.wronglyChanged
                        << " words changed beside the hit and its copies, " << one.readingOtherwise
                        << " headers or footers reading otherwise than a page that they list";
        }
        ++figures.redactions;
        figures.wronglyChanged += one.wronglyChanged;
        figures.readingOtherwise += one.readingOtherwise;
      }
    }
    total.redactions += figures.redactions;
    total.wronglyChanged += figures.wronglyChanged;
    total.readingOtherwise += figures.readingOtherwise;
  }
  std::printf(
      "one hit at a time: %d redactions, %d words changed beside the hit and its copies, %d headers or footers "
      "reading otherwise than a page that they list\n",
      total.redactions, total.wronglyChanged, total.readingOtherwise);
}

// --- The hit's page and the pages that keep the word ---

Words FoldedWords(std::string_view text) {
  Words words = WordsOf(Utf8toUtf16(text));
  for (std::u16string& word : words) word = Folded(word);
  return words;
}

// Redacts the hit of the word on the page, the first or, with `second`, the one after it; false when there is none.
bool RedactHitOnPage(LS_OBJID storage, const std::u16string& word, int page, bool second = false) {
  int passed = second ? 1 : 0;
  for (Search search(storage, {word}, FindWholeWord); search.HasHit(); search.Next()) {
    if (search.hit.pageIndex != page || passed-- > 0) continue;
    EXPECT_EQ(DFRedactText(search.handle, &search.hit), RECERR::Ok);
    return true;
  }
  return false;
}

// Every header and footer reads as each page that it lists shows it in a group of its own.
void ExpectHeadersReadAsTheirPagesShowThem(const DocumentWords& document) {
  for (const HeldHeader& header : document.headers) {
    for (const int page : header.pages) {
      const Words shown = document.pages[page].WordsOfSide(header.side);
      if (!shown.empty()) EXPECT_TRUE(ReadAlike(shown, header.words)) << "page " << page + 1;
    }
  }
}

// The three samples as one document, after a pass: the report's three pages share the running title "Annual report of
// the harbour board". A hit in the title of the first takes the word from that page and its header alone.
TEST(RedactionCopies, AHitInTheTitleOfOnePageLeavesTheHeaderOfThePagesThatKeepTheWord) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document = DocumentOf("samples");
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const Words title = FoldedWords("Annual report of the harbour board");
  const DocumentWords before = WordsOfDocument(document.Storage());
  ASSERT_EQ(before.pages.size(), 5u);
  for (const int page : {2, 3, 4}) {
    ASSERT_EQ(before.pages[page].WordsOfSide(Side::Header), title);
    ASSERT_TRUE(ListingPage(before, page, Side::Header));
  }

  ASSERT_TRUE(RedactHitOnPage(document.Storage(), u"report", 2));
  const DocumentWords after = WordsOfDocument(document.Storage());
  for (const int page : {3, 4}) {
    SCOPED_TRACE(page + 1);
    EXPECT_EQ(after.pages[page].WordsOfSide(Side::Header), title);
    ASSERT_TRUE(ListingPage(after, page, Side::Header));
    EXPECT_EQ(ListingPage(after, page, Side::Header)->words, title);
  }
  const Words redacted = after.pages[2].WordsOfSide(Side::Header);
  ASSERT_EQ(redacted.size(), title.size());
  EXPECT_TRUE(IsBars(redacted[1]));
  const HeldHeader* own = ListingPage(after, 2, Side::Header);
  ASSERT_TRUE(own);
  EXPECT_TRUE(ReadAlike(own->words, redacted));
  ExpectHeadersReadAsTheirPagesShowThem(after);

  // The next pass and the pages formatted again read the store as it was left.
  const LogCapture log;
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ExpectHeadersReadAsTheirPagesShowThem(WordsOfDocument(document.Storage()));
  PassAndFormatAgain(document);
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ExpectHeadersReadAsTheirPagesShowThem(WordsOfDocument(document.Storage()));
  EXPECT_THAT(log.errors, IsEmpty());
}

// A page line in the words of a running head that other pages show is no copy of that head: the head keeps the word,
// in the store as on the pages. Real pages, from the folder that MORVAT_REDACTION_PAGES names.
TEST(RedactionCopies, AHitInABodyLineLeavesTheHeadersThatOtherPagesShow) {
  if (!std::getenv("MORVAT_REDACTION_PAGES")) GTEST_SKIP() << "MORVAT_REDACTION_PAGES names no folder of pages";
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  struct Row {
    const char* document;
    std::u16string word;
    int page;
  };
  const Row rows[] = {
      {"dp001-dp004", u"YARROW", 3},      // "322 YARROW" on page 4; pages 1 and 2 share "316 YARROW"
      {"dp048-dp053", u"Overcoming", 4},  // on page 5; pages 2 and 3 share the title
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.document);
    TestDocument document = DocumentOf(row.document);
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const DocumentWords before = WordsOfDocument(document.Storage());
    std::vector<const HeldHeader*> shown;
    for (const HeldHeader& header : before.headers) {
      if (ShowsInAGroupOfItsOwn(before, header)) shown.push_back(&header);
    }
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(std::ranges::all_of(shown, [&](const HeldHeader* header) {
      return std::ranges::find(header->pages, row.page) == header->pages.end() &&
             std::ranges::count(header->words, Folded(row.word)) == 1;
    }));

    ASSERT_TRUE(RedactHitOnPage(document.Storage(), row.word, row.page));
    const DocumentWords after = WordsOfDocument(document.Storage());
    for (const HeldHeader* header : shown) {
      for (const int page : header->pages) {
        SCOPED_TRACE(page + 1);
        ASSERT_TRUE(ListingPage(after, page, header->side));
        EXPECT_EQ(ListingPage(after, page, header->side)->words, header->words);
        EXPECT_EQ(after.pages[page].WordsOfSide(header->side), before.pages[page].WordsOfSide(header->side));
      }
    }
    ExpectHeadersReadAsTheirPagesShowThem(after);
  }
}

std::vector<std::u16string> LinksOfHeaderOf(LS_OBJID storage, int page) {
  const LS_OBJID logical = from_store::LogicalPageOf(from_store::Pages(storage)[page]);
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  std::vector<std::u16string> urls;
  for (const TypedObjId& header : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    const auto pages = StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId);
    if (std::ranges::find(pages, logical, &TypedObjId::id) == pages.end()) continue;
    LS_OBJID article;
    L_DHFGetLArticleId(header.id, &article);
    for (const LS_OBJID paragraph : from_store::Descendants(article, L_OT_LPARA)) {
      for (const TypedObjId& link : StoreChildren(paragraph, L_LPInitLCrossRefIterator, L_LPNextLCrossRefId)) {
        const char16_t* url = nullptr;
        L_LCRGetURL(link.id, &url);
        urls.emplace_back(url ? url : u"");
      }
    }
  }
  return urls;
}

// Four pages under one running title: a hit in the second page's title takes from that page's header the copy of the
// hit, and from the address of its link the word, but nothing else; the other pages keep theirs whole.
TEST(RedactionCopies, AHitInATitleTakesFromTheCopyTheHitAloneAndFromItsLinkTheWord) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  struct Row {
    const char* what;
    const char* title;
    std::u16string word;
    bool second;
    std::vector<std::string> expected;  // page 2's header, with "|" for the bars
  };
  const Row rows[] = {
      {"a word that the title holds twice",
       "Letters from the hills to the sea",
       u"the",
       true,
       {"letters", "from", "the", "hills", "to", "|", "sea"}},
      {"a word that the link's address names",
       "Other news of the weather",
       u"weather",
       false,
       {"other", "news", "of", "the", "|"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestDocument document;
    for (uint32_t number = 0; number < 4; ++number) {
      PageBuilder page;
      page.Seed(number).Label({1440, 720}, row.title, kBody.Link("url:http://weather.example/news"));
      page.Text({1440, 2000, 10800, 13000}, "");
      document.Add(page);
    }
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const Words title = FoldedWords(row.title);
    ASSERT_EQ(ListingPage(WordsOfDocument(document.Storage()), 1, Side::Header)->words, title);
    ASSERT_THAT(LinksOfHeaderOf(document.Storage(), 1), testing::Contains(u"http://weather.example/news"));

    ASSERT_TRUE(RedactHitOnPage(document.Storage(), row.word, 1, row.second));
    const DocumentWords after = WordsOfDocument(document.Storage());
    std::vector<std::string> own;
    for (const std::u16string& word : ListingPage(after, 1, Side::Header)->words) {
      own.push_back(IsBars(word) ? "|" : Utf8Str(word));
    }
    EXPECT_EQ(own, row.expected);
    const std::u16string address =
        row.word == u"weather" ? u"http://|||||||.example/news" : u"http://weather.example/news";
    EXPECT_THAT(LinksOfHeaderOf(document.Storage(), 1), testing::Each(address));
    for (const int page : {0, 2, 3}) {
      SCOPED_TRACE(page + 1);
      EXPECT_EQ(ListingPage(after, page, Side::Header)->words, title);
      EXPECT_THAT(LinksOfHeaderOf(document.Storage(), page), testing::Each(u"http://weather.example/news"));
    }
    ExpectHeadersReadAsTheirPagesShowThem(after);
  }
}

// --- Undo and redo ---
//
//   MORVAT_REDACTION_UNDO_PAGES=path/to/pages build/release/bin/search_tests --gtest_filter='RedactionCopies.Undo*'
//
// sweeps a document of consecutive pages of each of the folder's folders, and the samples as one: a hit in a header,
// a footer and a body line is redacted on a page through its editor, undone and redone, then the host redacts the
// word by search until it finds none; and a title hit on one page through the editor, on another page that shares the
// header by search, and the first is undone. Each after a pass, with another page formatted again before the undo, and
// in a store saved and opened again.

// A host's editor of one page, through the document's manager.
class PageEditor : private QMVSendNotification {
 public:
  PageEditor(LS_OBJID storage, LS_OBJID page)
      : m_storage(storage), m_manager(QMVFormatterMgr::GetFormatterMgr(storage)) {
    m_client = m_manager->RegisterClient(this);
    Do(QMVMessage(MT_Command, MI_LoadPage, page, L_GetObjType(page)));
  }
  PageEditor(const PageEditor&) = delete;
  ~PageEditor() override {
    m_manager->UnRegisterClient(m_client);
    QMVFormatterMgr::ReleaseFormatterMgr(m_storage);
  }

  RECERR Do(const QMVMessage& message) {
    QMVMessageList results;
    m_manager->DoCommand(m_client, {message}, results);
    const RECERR* code = results.empty() ? nullptr : results[0].m_attrs.Find<QMVErrorCodeMsgAttr>(0);
    return code ? *code : RECERR::Ok;
  }
  RECERR Redact(LS_OBJID paragraph, _LS_COUNTRANGE offsets) {
    QMVMessage message(MT_Command, MI_RedactTextRegion, paragraph, L_OT_LPARA);
    message.m_attrs.Add<QMVIntMsgAttr>(offsets.low);
    message.m_attrs.Add<QMVIntMsgAttr>(offsets.high);
    return Do(message);
  }
  RECERR Undo() { return Do(QMVMessage(MT_Command, MI_Undo)); }
  RECERR Redo() { return Do(QMVMessage(MT_Command, MI_Redo)); }

 private:
  bool Send(const QMVMessageList&) override { return true; }

  LS_OBJID m_storage;
  QMVFormatterMgr* m_manager;
  unsigned m_client = 0;
};

// A whole word of a paragraph, by its letters from the paragraph's first.
struct ParagraphHit {
  LS_OBJID paragraph;
  _LS_COUNTRANGE offsets;
};

// The paragraphs of the page's header and footer groups, with their side.
std::map<LS_OBJID, Side> SidesOfParagraphs(LS_OBJID page) {
  std::map<LS_OBJID, Side> sides;
  for (const LS_OBJID article : from_store::Articles(page)) {
    for (const LS_OBJID group : from_store::Descendants(article, L_OT_LGROUP)) {
      const Side side = SideOfGroup(group);
      if (side == Side::None) continue;
      for (const LS_OBJID paragraph : from_store::Descendants(group, L_OT_LPARA)) sides[paragraph] = side;
    }
  }
  return sides;
}

std::optional<ParagraphHit> HitOnPage(LS_OBJID page, const std::u16string& word, Side side) {
  const LS_OBJID logical = from_store::LogicalPageOf(page);
  if (!logical) return std::nullopt;
  const std::map<LS_OBJID, Side> sides = SidesOfParagraphs(page);
  const std::span<const _LS_LETTER> letters = LettersOf(page);
  for (const LS_OBJID paragraph : from_store::Descendants(logical, L_OT_LPARA)) {
    const auto found = sides.find(paragraph);
    if ((found == sides.end() ? Side::None : found->second) != side) continue;
    _LS_COUNTRANGE region{0, 0};
    L_LPGetTextRegion(paragraph, &region);
    std::u16string text;
    for (int32_t at = std::max(region.low, 0); at < std::min<int32_t>(region.high, letters.size()); ++at) {
      text += FoldLower(letters[at].charCode);
    }
    const std::u16string folded = Folded(word);
    for (std::size_t at = text.find(folded); at != text.npos; at = text.find(folded, at + 1)) {
      const std::size_t end = at + folded.size();
      if ((at == 0 || PartsWords(text[at - 1])) && (end == text.size() || PartsWords(text[end]))) {
        return ParagraphHit{paragraph, {static_cast<int32_t>(at), static_cast<int32_t>(end)}};
      }
    }
  }
  return std::nullopt;
}

// The first word of a letter or more that stands whole in the text.
std::optional<std::u16string> FirstLongWord(const Words& words, std::size_t shortest) {
  for (const std::u16string& word : words) {
    if (word.size() >= shortest && std::ranges::all_of(word, [](char16_t letter) { return ChrUIsAlpha(letter); })) {
      return word;
    }
  }
  return std::nullopt;
}

struct SweptWord {
  std::u16string word;
  Side side;
};

// The first word of each of the first two headers and two footers that pages share, and the first of the body of the
// first page and of the middle one.
std::vector<SweptWord> WordsToSweep(const DocumentWords& document) {
  std::vector<SweptWord> words;
  const auto add = [&](const std::optional<std::u16string>& word, Side side) {
    if (word && std::ranges::find(words, *word, &SweptWord::word) == words.end()) words.push_back({*word, side});
  };
  for (const Side side : {Side::Header, Side::Footer}) {
    int taken = 0;
    for (const HeldHeader& header : document.headers) {
      if (header.side != side || header.pages.size() < 2 || taken == 2) continue;
      add(FirstLongWord(header.words, 3), side);
      ++taken;
    }
  }
  for (const std::size_t page : {std::size_t{0}, document.pages.size() / 2}) {
    add(FirstLongWord(document.pages.at(page).WordsOfSide(Side::None), 5), Side::None);
  }
  return words;
}

enum class SweepState { Passed, PageFormattedAgain, SavedAndOpened };

struct SweepCounts {
  int sequences = 0;
  int readable = 0;          // the word, after redo and the host's redactions, in the store or in a saved copy
  int headersOtherwise = 0;  // after undo, a header or footer that reads otherwise than a page that it lists
  int pageOtherwise = 0;     // after undo, the page reads otherwise than before the redaction
  int failed = 0;            // an undo or redo that failed, and changed the store
  int refused = 0;           // and that changed nothing

  void Add(const SweepCounts& other) {
    sequences += other.sequences, readable += other.readable, headersOtherwise += other.headersOtherwise;
    pageOtherwise += other.pageOtherwise, failed += other.failed, refused += other.refused;
  }
};

int HeadersReadingOtherwise(const DocumentWords& document) {
  int count = 0;
  for (const HeldHeader& header : document.headers) {
    for (const int page : header.pages) {
      const Words shown = document.pages[page].WordsOfSide(header.side);
      count += !shown.empty() && !ReadAlike(shown, header.words);
    }
  }
  return count;
}

std::vector<std::string> TextsOf(const std::vector<StoreText>& texts) {
  std::vector<std::string> all;
  for (const StoreText& text : texts) all.push_back(text.place + ": " + Utf8Str(text.text));
  return all;
}

// An undo or redo: Ok, refused with the store as it was, or failed.
void CountStep(RECERR code, const std::vector<std::string>& before, LS_OBJID storage, SweepCounts& counts) {
  if (code == RECERR::Ok) return;
  ++(TextsOf(StoreTexts(storage)) == before ? counts.refused : counts.failed);
}

void CountReadable(LS_OBJID storage, const std::u16string& word, SweepCounts& counts) {
  RedactUntilNoHit(storage, word);
  std::vector<std::string> places = PlacesReading(StoreTexts(storage), word);
  const SavedStore saved(storage);
  for (const std::string& place : PlacesReading(StoreTexts(saved.Storage()), word)) places.push_back("saved " + place);
  if (places.empty()) return;
  ++counts.readable;
  std::cout << "  \"" << Utf8Str(word) << "\" readable: " << testing::PrintToString(places) << "\n";
}

std::vector<std::string> ParagraphTexts(LS_OBJID page) {
  std::vector<std::string> texts;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) texts.push_back(paragraph.text);
  return texts;
}

// A document to sweep in one state, made anew for each sequence.
class SweptDocument {
 public:
  SweptDocument(const std::string& name, SweepState state) : m_state(state), m_document(DocumentOf(name)) {
    EXPECT_EQ(DocFormatter(0, m_document.Storage(), nullptr, nullptr), RECERR::Ok);
    if (state == SweepState::SavedAndOpened) m_saved.emplace(m_document.Storage());
  }

  LS_OBJID Storage() const { return m_saved ? m_saved->Storage() : m_document.Storage(); }
  LS_OBJID Page(int index) const { return from_store::Pages(Storage()).at(index); }

  // Between the redaction and its undo.
  void FormatAnotherPage(int page) {
    if (m_state != SweepState::PageFormattedAgain) return;
    const int pages = static_cast<int>(from_store::Pages(Storage()).size());
    const int other = page + 1 < pages ? page + 1 : page - 1;
    if (other >= 0) EXPECT_EQ(m_document.Formatter().FormatPageInPlace(Page(other)), RECERR::Ok);
  }

 private:
  SweepState m_state;
  TestDocument m_document;
  std::optional<SavedStore> m_saved;
};

// A redaction through the page's editor, undone and redone, then the host's redactions of the word.
SweepCounts SweepOneHit(const std::string& name, SweepState state, const SweptWord& word, int page) {
  SweepCounts counts;
  SweptDocument document(name, state);
  const LS_OBJID storage = document.Storage();
  const std::optional<ParagraphHit> hit = HitOnPage(document.Page(page), word.word, word.side);
  if (!hit) return counts;
  ++counts.sequences;
  const std::vector<std::string> shown = ParagraphTexts(document.Page(page));
  {
    PageEditor editor(storage, document.Page(page));
    EXPECT_EQ(editor.Redact(hit->paragraph, hit->offsets), RECERR::Ok);
    document.FormatAnotherPage(page);
    std::vector<std::string> before = TextsOf(StoreTexts(storage));
    const RECERR undone = editor.Undo();
    CountStep(undone, before, storage, counts);
    if (undone == RECERR::Ok) {
      counts.headersOtherwise += HeadersReadingOtherwise(WordsOfDocument(storage)) > 0;
      counts.pageOtherwise += ParagraphTexts(document.Page(page)) != shown;
    }
    before = TextsOf(StoreTexts(storage));
    CountStep(editor.Redo(), before, storage, counts);
  }
  CountReadable(storage, word.word, counts);
  return counts;
}

// A title hit through the editor of one page, another through the search on the next page of its header, and the
// first undone.
SweepCounts SweepTwoHits(const std::string& name, SweepState state, const SweptWord& word, int first, int second) {
  SweepCounts counts;
  SweptDocument document(name, state);
  const LS_OBJID storage = document.Storage();
  const std::optional<ParagraphHit> hit = HitOnPage(document.Page(first), word.word, word.side);
  if (!hit || !HitOnPage(document.Page(second), word.word, word.side)) return counts;
  ++counts.sequences;
  const std::vector<std::string> shown = ParagraphTexts(document.Page(first));
  {
    PageEditor editor(storage, document.Page(first));
    EXPECT_EQ(editor.Redact(hit->paragraph, hit->offsets), RECERR::Ok);
    EXPECT_TRUE(RedactHitOnPage(storage, word.word, second));
    document.FormatAnotherPage(second);
    const std::vector<std::string> before = TextsOf(StoreTexts(storage));
    const RECERR undone = editor.Undo();
    CountStep(undone, before, storage, counts);
    if (undone == RECERR::Ok) {
      counts.headersOtherwise += HeadersReadingOtherwise(WordsOfDocument(storage)) > 0;
      counts.pageOtherwise += ParagraphTexts(document.Page(first)) != shown;
    }
  }
  CountReadable(storage, word.word, counts);
  return counts;
}

TEST(RedactionCopies, UndoAndRedoGiveBackWhatWasOrTheRedactionOrAreRefusedWhole) {
  const char* folder = std::getenv("MORVAT_REDACTION_UNDO_PAGES");
  if (!folder) GTEST_SKIP() << "MORVAT_REDACTION_UNDO_PAGES names no folder of pages";
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  SweepCounts total;
  for (const std::string name : {"samples", "dp048-dp053", "columns dp040-dp043", "valentinus 0031-0033"}) {
    DocumentWords words;
    {
      TestDocument document = DocumentOf(name);
      ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
      words = WordsOfDocument(document.Storage());
    }
    SweepCounts counts;
    for (const SweepState state : {SweepState::Passed, SweepState::PageFormattedAgain, SweepState::SavedAndOpened}) {
      for (const SweptWord& word : WordsToSweep(words)) {
        std::vector<int> pagesWithHit;
        for (int page = 0; page < static_cast<int>(words.pages.size()) && pagesWithHit.size() < 3; ++page) {
          const Words shown = words.pages[page].WordsOfSide(word.side);
          if (std::ranges::find(shown, Folded(word.word)) != shown.end()) pagesWithHit.push_back(page);
        }
        for (const int page : pagesWithHit) counts.Add(SweepOneHit(name, state, word, page));
        for (std::size_t pair = 0; word.side != Side::None && pair + 1 < pagesWithHit.size(); ++pair) {
          counts.Add(SweepTwoHits(name, state, word, pagesWithHit[pair], pagesWithHit[pair + 1]));
        }
      }
    }
    std::cout << name << ": " << counts.sequences << " sequences, " << counts.readable << " word readable, "
              << counts.headersOtherwise << " headers reading otherwise, " << counts.pageOtherwise
              << " pages reading otherwise, " << counts.failed << " failed, " << counts.refused << " refused\n";
    total.Add(counts);
  }
  std::cout << "all: " << total.sequences << " sequences, " << total.readable << " word readable, "
            << total.headersOtherwise << " headers reading otherwise, " << total.pageOtherwise
            << " pages reading otherwise, " << total.failed << " failed, " << total.refused << " refused\n";
  EXPECT_EQ(total.readable, 0);
  EXPECT_EQ(total.headersOtherwise, 0);
  EXPECT_EQ(total.pageOtherwise, 0);
  EXPECT_EQ(total.failed, 0);
}

}  // namespace

// --- A section after a redaction ---

// The report's three pages share the running title "Annual report of the harbour board". Within a section, a word of
// the first page's title is redacted, through the host's search or the page's editor, and the section formats the
// second page, which compares the first with it again. The first page is listed on no header that reads the word:
// neither by the text that the section had read before the redaction, nor where the word is short enough for the
// title to read alike but for it. The page keeps every word that it showed, the bars among them.
TEST(RedactionCopies, ASectionListsARedactedTitleOnNoHeaderThatReadsTheWord) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  enum class Way { Search, Editor };
  const Words title = FoldedWords("Annual report of the harbour board");
  for (const std::u16string word : {u"report", u"of"}) {
    for (const Way way : {Way::Search, Way::Editor}) {
      SCOPED_TRACE(Utf8Str(word) + (way == Way::Search ? " by DFRedactText" : " by MI_RedactTextRegion"));
      TestDocument document = DocumentOf("report");
      ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
      const std::vector<LS_OBJID> pages = from_store::Pages(document.Storage());
      const DocumentWords before = WordsOfDocument(document.Storage());
      ASSERT_EQ(before.pages.size(), 3u);
      for (const ShownPage& page : before.pages) ASSERT_EQ(page.WordsOfSide(Side::Header), title);

      const LogCapture log;
      ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
      if (way == Way::Search) {
        ASSERT_TRUE(RedactHitOnPage(document.Storage(), word, 0));
      } else {
        const std::optional<ParagraphHit> hit = HitOnPage(pages[0], word, Side::Header);
        ASSERT_TRUE(hit);
        PageEditor editor(document.Storage(), pages[0]);
        ASSERT_EQ(editor.Redact(hit->paragraph, hit->offsets), RECERR::Ok);
      }
      Words shown = WordsOfDocument(document.Storage()).pages[0].AllWords();
      ASSERT_EQ(std::ranges::count(shown, Folded(word)),
                std::ranges::count(before.pages[0].AllWords(), Folded(word)) - 1);
      const DF_TUpdatePageStruct update{pages[1], 0};
      ASSERT_EQ(UpdatePage(0, document.Storage(), pages[1], nullptr, nullptr, &update, 1), RECERR::Ok);
      ASSERT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_THAT(log.errors, IsEmpty());

      const DocumentWords after = WordsOfDocument(document.Storage());
      Words kept = after.pages[0].AllWords();
      std::ranges::sort(shown);
      std::ranges::sort(kept);
      EXPECT_EQ(kept, shown);
      if (const HeldHeader* listing = ListingPage(after, 0, Side::Header)) {
        EXPECT_NE(listing->words, title);
        EXPECT_TRUE(ReadAlike(listing->words, after.pages[0].WordsOfSide(Side::Header)));
      }
      for (const int page : {1, 2}) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(after.pages[page].WordsOfSide(Side::Header), title);
        ASSERT_TRUE(ListingPage(after, page, Side::Header));
        EXPECT_EQ(ListingPage(after, page, Side::Header)->words, title);
      }
      ExpectHeadersReadAsTheirPagesShowThem(after);
    }
  }
}
