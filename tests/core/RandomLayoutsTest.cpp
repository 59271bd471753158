// Seeded pages of any layout, and documents under random page changes, must keep every word exactly once and never
// crash, hang or leave a node alive. CI runs a short stretch; for a long run locally set
//
//   MORVAT_RANDOM_PAGES=10000 MORVAT_RANDOM_DOCUMENTS=200 core_tests --gtest_filter='Random*'
//
// and MORVAT_RANDOM_SEED to start from another seed. A failure names its seed, so `MORVAT_RANDOM_SEED=n
// MORVAT_RANDOM_PAGES=1` runs that page alone.
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <random>

#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageFormatter.h"
#include "store/Failures.h"
#include "store/StorePage.h"
#include "support/Format.h"
#include "support/RandomPage.h"
#include "support/ScopedSetting.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing::IsEmpty;
using Ids = std::vector<LS_OBJID>;

constexpr int kSid = 0;
constexpr int kPagesPerDocument = 20;  // a fresh document now and then keeps the store small
constexpr int kMostFirstPages = 6;
constexpr int kMostZonesOnADocumentPage = 40;  // the pages alone are tried with more
constexpr int kChangesPerDocument = 16;
constexpr int kMostCommandsInABatch = 4;
// Flags() draws one of these with equal chance for each page update.
constexpr uint32_t kModes[] = {DFM_Lite, DFM_StyleConsolidation, DFM_HeaderFooter, DFM_Essay, DFM_Full};

// Passing expectations record no part, so a rise between two calls means that something failed in
// between.
int FailureCount() { return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

// MORVAT_RANDOM_VERBOSE=1 prints each change of a document and everything that is logged meanwhile.
bool IsVerbose() { return CountFromEnvironment("MORVAT_RANDOM_VERBOSE", 0) != 0; }

uint32_t FirstSeed() { return static_cast<uint32_t>(CountFromEnvironment("MORVAT_RANDOM_SEED", 1)); }

// What a long run reports at its end.
struct Figures {
  int runs = 0;
  int parts = 0;  // zones of pages, changes of documents
  // Holds only runs that reached Add; a failed ASSERT leaves the test before that.
  std::vector<uint32_t> failedSeeds;
  Clock::duration total{}, slowest{};
  uint32_t slowestSeed = 0;

  void Add(uint32_t seed, Clock::duration took, bool failed) {
    ++runs;
    total += took;
    // The comparison is strict, so the first of two equally slow runs keeps its seed.
    if (took > slowest) slowest = took, slowestSeed = seed;
    if (failed) failedSeeds.push_back(seed);
  }

  void Print(const char* what, const char* ofWhat) const {
    using std::chrono::milliseconds, std::chrono::duration_cast;
    std::cout << StrFormat("%d %s, %d %s, %lld ms in all, slowest %lld ms (seed %u), %zu failed", runs, what, parts,
                           ofWhat, static_cast<long long>(duration_cast<milliseconds>(total).count()),
                           static_cast<long long>(duration_cast<milliseconds>(slowest).count()), slowestSeed,
                           failedSeeds.size());
    for (const uint32_t seed : failedSeeds) std::cout << ' ' << seed;
    std::cout << '\n';
  }
};

TEST(RandomLayouts, EveryWordComesThroughOnce) {
  const int count = CountFromEnvironment("MORVAT_RANDOM_PAGES", 16);
  Figures figures;
  std::optional<TestDocument> document;
  for (int i = 0; i < count; ++i) {
    const uint32_t seed = FirstSeed() + static_cast<uint32_t>(i);
    // True for i = 0, so the document exists before its first use, then again at 20, 40 and so on,
    // where emplace destroys the old document before it makes the next.
    if (i % kPagesPerDocument == 0) document.emplace();
    const RandomPageSpec spec = RandomPage(seed);
    SCOPED_TRACE(
        StrFormat("seed %u: %d zones at %d dpi%s", seed, spec.zoneCount, spec.dpi, spec.isScanned ? ", scanned" : ""));
    // The body has no expectation of its own: a page counts as failed when the calls below record
    // a failure. Building the input is covered by this count but not by the time.
    const int failuresBefore = FailureCount();
    CPage input = spec.Build();
    const Clock::time_point start = Clock::now();
    document->Add(std::move(input));
    figures.Add(seed, Clock::now() - start, FailureCount() > failuresBefore);
    figures.parts += spec.zoneCount;
  }
  figures.Print("pages", "zones");
}

// Collects the failures that the store's log tells of.
class FailureLog {
 public:
  // The sink holds this object's address, so the object must stay where it is; the deleted copy
  // constructor rules out moving it as well. The destructor puts the former sink back before the
  // list of failures goes.
  FailureLog()
      : m_previous(L_SetLogSink([this](const _LS_LOGRECORD& record) {
          if (from_store::ReportsFailure(record)) failures.push_back(StrFormat("%s: %s", record.source, record.text));
          if (IsVerbose()) std::cout << record.source << ": " << record.text << '\n';
        })) {}
  FailureLog(const FailureLog&) = delete;
  ~FailureLog() { L_SetLogSink(m_previous); }

  // Declared before m_previous, whose initialiser installs the sink, so the list exists before the
  // first record can arrive.
  std::vector<std::string> failures;

 private:
  L_LOGSINK m_previous;
};

// A document in an incremental section, with the input of each page that it holds, in the order it should have.
class RandomDocument {
 public:
  // Document seed 2 draws its pages from seeds 2001, 2002 and so on, so neighbouring documents
  // share no page unless one makes more than 1000. The same seed gives the same first pages and
  // the same changes.
  explicit RandomDocument(uint32_t seed) : m_random(seed), m_firstPageSeed(seed * 1000), m_pageSeed(m_firstPageSeed) {
    for (int pages = Between(1, kMostFirstPages); pages > 0; --pages) {
      CPage input = NextInput();
      // The input is passed without a move, as it is kept afterwards to compare the page's words
      // with.
      const FormattedPage page = m_document.Add(input);
      m_inputs.emplace(page.Id(), std::move(input));
      m_order.push_back(page.Id());
    }
  }

  TestDocument& Document() { return m_document; }
  LS_OBJID Storage() const { return m_document.Storage(); }
  const Ids& Order() const { return m_order; }
  // Counts the inputs drawn, so pages that were removed since are included.
  int PagesMade() const { return static_cast<int>(m_pageSeed - m_firstPageSeed); }

  // One change of the document, described for the trace.
  std::string Change() {
    // Six kinds with equal chance, but Remove turns into Add when the document is empty, and Move
    // and Swap turn into Update when they have no two different places to work on.
    switch (Below(6)) {
      case 0:
        return Add();
      case 1:
        return Remove();
      case 2:
        return Move();
      case 3:
        return Swap();
      case 4:
        return Update();
      default:
        return Batch();
    }
  }

  // Each page's words are in its reading order exactly once.
  void CheckWords() const {
    for (const LS_OBJID page : m_order) {
      const auto input = m_inputs.find(page);
      if (input == m_inputs.end()) continue;
      EXPECT_THAT(WordDifferences(input->second, FormattedPage(page)), IsEmpty()) << "page " << page.pageId;
    }
  }

 private:
  // The limit must not be 0. A plain remainder keeps a seed repeatable on every platform: the
  // standard fixes the numbers of mt19937, but not what its distributions make of them.
  int Below(size_t limit) { return static_cast<int>(m_random() % limit); }
  // Both ends are included: Between(1, 6) is 1 + Below(6), which gives 1 to 6.
  int Between(int low, int high) { return low + Below(static_cast<size_t>(high - low + 1)); }
  uint32_t Flags() { return kModes[Below(std::size(kModes))]; }
  LS_OBJID AnyPage() { return m_order.empty() ? L_NULL_ID : m_order[Below(m_order.size())]; }
  // Null, for the front, now and then.
  LS_OBJID AnyPlace() { return Below(m_order.size() + 1) == 0 ? L_NULL_ID : AnyPage(); }

  // Counts up first, so each input of a document has a seed of its own and the base seed is not
  // used.
  CPage NextInput() { return RandomPage(++m_pageSeed, kMostZonesOnADocumentPage).Build(); }

  // Unless it is null, the place must be in m_order already, since the step behind a failed find
  // would pass the end. A page that moves must be erased before this call, or it would be listed
  // twice.
  void InsertAfter(LS_OBJID page, LS_OBJID after) {
    const auto place = after ? std::ranges::find(m_order, after) + 1 : m_order.begin();
    m_order.insert(place, page);
  }

  // Formats a new empty page as the recogniser's output, which the next update takes up.
  void Fill(LS_OBJID page) {
    CPage input = NextInput();
    EXPECT_EQ(ResultValue(m_document.Formatter().FormatRecognizedPage(&input, page)), ResultValue(RECERR::Ok));
    // emplace leaves an existing entry alone, so a page's entry has to be gone before its id could
    // be filled again; Remove and Apply see to that.
    m_inputs.emplace(page, std::move(input));
  }

  // Three steps in a fixed order: the store makes an empty page and gives its id, Fill puts a
  // recognised page into it, and the update takes that up. The expected order changes right after
  // the first step.
  std::string Add() {
    const LS_OBJID after = AnyPlace();
    LS_OBJID added;
    EXPECT_EQ(AddPageToStorage(kSid, Storage(), u"", after, &added, nullptr, nullptr, nullptr, 0), RECERR::Ok);
    InsertAfter(added, after);
    Fill(added);
    const DF_TUpdatePageStruct update{added, Flags()};
    EXPECT_EQ(UpdatePage(kSid, Storage(), L_NULL_ID, nullptr, nullptr, &update, 1), RECERR::Ok);
    return StrFormat("add %u after %u", added.pageId, after.pageId);
  }

  std::string Remove() {
    const LS_OBJID page = AnyPage();
    if (!page) return Add();
    EXPECT_EQ(RemovePageFromStorage(kSid, Storage(), page, nullptr, nullptr, nullptr, 0), RECERR::Ok);
    std::erase(m_order, page);
    m_inputs.erase(page);
    return StrFormat("remove %u", page.pageId);
  }

  std::string Move() {
    const LS_OBJID page = AnyPage(), after = AnyPlace();
    // A page cannot go behind itself. A null place is fine and means the front.
    if (!page || page == after) return Update();
    EXPECT_EQ(MovePage(kSid, Storage(), page, after, nullptr, nullptr), RECERR::Ok);
    // Moving A behind C in A B C first leaves B C, then gives B C A. The place is looked up after
    // the erase, which shifts the pages behind it.
    std::erase(m_order, page);
    InsertAfter(page, after);
    return StrFormat("move %u after %u", page.pageId, after.pageId);
  }

  std::string Swap() {
    const LS_OBJID first = AnyPage(), second = AnyPage();
    // Testing the first is enough for an empty document, as both are null then.
    if (!first || first == second) return Update();
    EXPECT_EQ(ChangePageOrder(kSid, Storage(), first, second, nullptr, nullptr), RECERR::Ok);
    std::iter_swap(std::ranges::find(m_order, first), std::ranges::find(m_order, second));
    return StrFormat("swap %u and %u", first.pageId, second.pageId);
  }

  std::string Update() {
    const LS_OBJID page = AnyPage();
    const DF_TUpdatePageStruct update{page, Flags()};
    // In an empty document the page is null and the count 0, so the call is still made, but with
    // no page to update.
    EXPECT_EQ(UpdatePage(kSid, Storage(), page, nullptr, nullptr, &update, page ? 1 : 0), RECERR::Ok);
    return StrFormat("update %u", page.pageId);
  }

  // Several changes in one call; the pages that it adds are filled and taken up after it. An add may go behind the
  // page that an earlier add of the batch makes.
  std::string Batch() {
    const int count = Between(1, kMostCommandsInABatch);
    std::vector<DF_TCommand> commands;
    // Sized once and never resized, because the commands keep pointers into both until Apply has
    // read them.
    std::vector<LS_OBJID> afters(count), added(count);
    std::string description = "batch:";
    // A copy from which removed pages are struck, so that no later command of the batch names one.
    // Moves and swaps are not followed here, since it only serves to pick pages.
    Ids order = m_order;
    for (int i = 0; i < count; ++i) {
      const LS_OBJID page = order.empty() ? L_NULL_ID : order[Below(order.size())];
      const LS_OBJID other = order.empty() ? L_NULL_ID : order[Below(order.size())];
      const uint32_t flags = Flags();
      // The draw is used as the command code as it stands. Without a page to name, only an add is
      // possible.
      const int code = page ? Below(5) : DF_CMD_ADD_PAGE;
      if (code == DF_CMD_ADD_PAGE) {
        // Only the command directly before counts, so no removal or move can come between the two
        // adds.
        const bool behindAdded = !commands.empty() && commands.back().code == DF_CMD_ADD_PAGE && Below(2) == 0;
        afters[i] = page;
        // The id of the page added before is not known until the batch runs, so the command gets
        // the address where it will appear instead of a value.
        const LS_OBJID* after = behindAdded ? commands.back().add.newPage : &afters[i];
        commands.push_back({.code = DF_CMD_ADD_PAGE, .add = {u"", after, &added[i], flags}});
        description += behindAdded ? " add after the last added" : StrFormat(" add after %u", page.pageId);
      } else if (code == DF_CMD_REMOVE_PAGE || code == DF_CMD_UPDATE_PAGE) {
        commands.push_back({.code = static_cast<DF_TCommandCode>(code), .onePage = {page, flags}});
        if (code == DF_CMD_REMOVE_PAGE) std::erase(order, page);
        description += StrFormat(" %s %u", code == DF_CMD_REMOVE_PAGE ? "remove" : "update", page.pageId);
      } else if (page != other) {
        // Drawing the same page twice adds no command, so a batch may hold fewer than count
        // commands, or none.
        commands.push_back({.code = static_cast<DF_TCommandCode>(code), .twoPages = {page, other, flags}});
        description += StrFormat(" %s %u %u", code == DF_CMD_MOVE_PAGE ? "move" : "swap", page.pageId, other.pageId);
      }
    }
    EXPECT_EQ(MultipleCommand(Storage(), commands.data(), static_cast<int>(commands.size()), nullptr, nullptr),
              RECERR::Ok);
    // Only now are the ids of the added pages known. The commands are replayed in their own order,
    // because each one works on the order that the former left.
    for (const DF_TCommand& command : commands) Apply(command);

    std::vector<DF_TUpdatePageStruct> updates;
    for (const LS_OBJID page : added) {
      // The slots of commands other than adds stay null.
      if (!page) continue;
      Fill(page);
      updates.push_back({page, Flags()});
    }
    if (!updates.empty()) {
      EXPECT_EQ(
          UpdatePage(kSid, Storage(), L_NULL_ID, nullptr, nullptr, updates.data(), static_cast<int>(updates.size())),
          RECERR::Ok);
    }
    return description;
  }

  // What a command of a batch should have done to the order.
  void Apply(const DF_TCommand& command) {
    switch (command.code) {
      case DF_CMD_ADD_PAGE:
        // Both pointers are read here, after the call has filled them in; the place may be the new
        // page of the add before.
        InsertAfter(*command.add.newPage, *command.add.after);
        break;
      case DF_CMD_REMOVE_PAGE:
        std::erase(m_order, command.onePage.page);
        m_inputs.erase(command.onePage.page);
        break;
      case DF_CMD_CHANGE_PAGE_ORDER:
        std::iter_swap(std::ranges::find(m_order, command.twoPages.first),
                       std::ranges::find(m_order, command.twoPages.second));
        break;
      case DF_CMD_MOVE_PAGE:
        std::erase(m_order, command.twoPages.first);
        InsertAfter(command.twoPages.first, command.twoPages.second);
        break;
      default:
        // An update changes neither the order nor the input to compare with.
        break;
    }
  }

  TestDocument m_document;
  std::mt19937 m_random;
  uint32_t m_firstPageSeed;
  uint32_t m_pageSeed;
  std::map<LS_OBJID, CPage> m_inputs;
  Ids m_order;
};

// Each seed makes one document, changes it inside an incremental section, then formats it as a
// whole. The order and the log are checked after each change, the words only after the section has
// ended and again after the document formatter. A failed ASSERT ends the whole test, so later
// seeds do not run and no figures are printed.
TEST(RandomDocuments, EveryPageAndWordSurvivesTheChanges) {
  const int count = CountFromEnvironment("MORVAT_RANDOM_DOCUMENTS", 2);
  Figures figures;
  int pagesMade = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t seed = FirstSeed() + static_cast<uint32_t>(i);
    SCOPED_TRACE(StrFormat("document seed %u", seed));
    const int failuresBefore = FailureCount();
    const Clock::time_point start = Clock::now();
    {
      // Seed 1 runs with DFM_Essay, seed 2 with DFM_Full and seed 3 with DFM_Lite. The setting is
      // made before the document and outlives it.
      const ScopedSetting mode("Formatter.df.mode", std::array{"DFM_Lite", "DFM_Essay", "DFM_Full"}[seed % 3]);
      RandomDocument document(seed);
      // Made after the document, so it hears nothing of the first pages, and it gives the sink
      // back before the document goes.
      const FailureLog log;
      ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
      for (int change = 0; change < kChangesPerDocument; ++change) {
        const std::string what = document.Change();
        // Flushed at once, so that after a crash or a hang the last finished change can still be
        // read.
        if (IsVerbose()) std::cout << "CHANGE " << what << std::endl;
        SCOPED_TRACE(StrFormat("change %d: %s", change, what.c_str()));
        // Compares the ids in sequence, so a lost, doubled or misplaced page shows at the change
        // that caused it.
        ASSERT_EQ(from_store::Pages(document.Storage()), document.Order());
        ASSERT_THAT(log.failures, IsEmpty());
        ++figures.parts;
      }
      ASSERT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
      document.CheckWords();
      EXPECT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
      document.CheckWords();
      EXPECT_THAT(log.failures, IsEmpty());
      pagesMade += document.PagesMade();
    }
    figures.Add(seed, Clock::now() - start, FailureCount() > failuresBefore);
  }
  figures.Print("documents", "changes");
  std::cout << pagesMade << " pages formatted into them\n";
}

// The layout and words are the same for each seed. The title, the two headings and the upright and
// italic bodies give the formatter several styles to make.
PageBuilder StyledPage(uint32_t seed) {
  PageBuilder page;
  page.Seed(seed).Label({1440, 1000}, "Annual Report", kTitle);
  page.Zone({1440, 2000, 10800, 3000}).Paragraph("Introduction", kHeading).Tight();
  page.Text({1440, 3200, 10800, 8000}, "Body");
  page.Zone({1440, 8400, 10800, 9400}).Paragraph("Results", kHeading).Tight();
  page.Text({1440, 9600, 10800, 14000}, "More", kBody.Italic());
  return page;
}

// Found by the documents above: the styles that the document formatter had made on a page stayed tied to the
// document's styles after the page was removed, and every later save of those styles failed.
TEST(RandomDocuments, ARemovedPageLeavesNoStyleTiedToItsObjects) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  Ids pages;
  for (const uint32_t seed : {1u, 2u}) pages.push_back(document.Add(StyledPage(seed)).Id());
  // Listens from here on, so only failures from the section and its changes count.
  const FailureLog log;
  ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  LS_OBJID added;
  // Both pages go and a new one comes in the same call, with a null place for the front, so the
  // document ends up with the added page alone.
  const DF_TCommand commands[] = {{.code = DF_CMD_REMOVE_PAGE, .onePage = {pages[0]}},
                                  {.code = DF_CMD_REMOVE_PAGE, .onePage = {pages[1]}},
                                  {.code = DF_CMD_ADD_PAGE, .add = {u"", &L_NULL_ID, &added}}};
  ASSERT_EQ(MultipleCommand(document.Storage(), commands, std::size(commands), nullptr, nullptr), RECERR::Ok);
  // The new page has the same kinds of paragraphs as the removed ones, so its styles meet whatever
  // those left in the document.
  CPage input = StyledPage(3).Build();
  EXPECT_EQ(ResultValue(document.Formatter().FormatRecognizedPage(&input, added)), ResultValue(RECERR::Ok));
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(log.failures, IsEmpty());
}

}  // namespace
