// The document formatter through its exported calls, on pages that are written straight into the store.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "DFormat/hints/CFormatterHintMan.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/QMVFormatterMgr.h"
#include "store/StorePage.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Ids = std::vector<LS_OBJID>;
using Names = std::vector<std::u16string>;

// The settings collection the exported calls run under here. The stop test passes another one and
// checks that this one is current again afterwards.
constexpr int kSid = 0;
constexpr _LS_SIZE kLetter{12240, 15840};
// 140 units smaller than kLetter in each direction: 12240 - 12100 and 15840 - 15700. Tests of
// paper size rely on the two being different.
constexpr _LS_SIZE kCropped{12100, 15700};

// Asks to stop from one percentage on.
struct Watcher {
  // Static, so that it fits the progress callback; the Watcher travels through the context
  // pointer. The percentage is recorded before the answer is worked out, so the one that asks for
  // the stop is in `seen` too. A nonzero answer asks the formatter to stop.
  static int Report(int percent, void* context) {
    Watcher& watcher = *static_cast<Watcher*>(context);
    watcher.seen.push_back(percent);
    return percent >= watcher.stopAt;
  }

  // One more than the last percentage, so a default Watcher records and never stops. Watcher{0}
  // asks to stop at the first report.
  int stopAt = 101;
  std::vector<int> seen;
};

// Character and paragraph styles have separate iterator calls of the same shape, so the calls come
// in as arguments. Names keep the order of the store's iteration, which makes comparing two lists
// also compare their order.
template <class Iterate, class Next, class GetName>
Names StyleNames(LS_OBJID document, Iterate iterate, Next next, GetName getName) {
  Names names;
  for (const auto& [type, id] : StoreChildren(document, iterate, next)) {
    // Reset for each style, so that a call that sets nothing cannot pass on the name of the style
    // before. A null name becomes an empty string and the style still counts.
    const char16_t* name = nullptr;
    getName(id, &name);
    names.emplace_back(name ? name : u"");
  }
  return names;
}

// What a formatted document holds, with pages by their place in the document, so that two stores compare.
struct DocumentSummary {
  // Reads the store and keeps no ids from it, so a summary can outlive its storage: FreshRun
  // closes the store before it returns one.
  explicit DocumentSummary(LS_OBJID storage) {
    LS_OBJID document;
    L_SGetLogicalDocument(storage, &document);
    const Ids pages = from_store::Pages(storage);
    for (const LS_OBJID page : pages) {
      uint32_t state = 0;
      L_PGGetPageState(page, &state);
      states.push_back(state);
    }
    for (const auto& [type, id] : StoreChildren(document, L_DDInitLArticleIterator, L_DDNextLArticleId)) {
      // An article's id carries the section and page it came from; with 1 as the last part it
      // equals the id of that page. For pages {a, b, c} an article of c gives 2. A page that is
      // not in the list would give the number of pages.
      const LS_OBJID page{id.sectionId, id.pageId, 1};
      articlePages.push_back(std::ranges::find(pages, page) - pages.begin());
    }
    fonts = StoreChildren(document, L_DDInitDFontIterator, L_DDNextDFontId).size();
    charStyles = StyleNames(document, L_DDInitDCharStyleIterator, L_DDNextDCharStyleId, L_DCSGetStyleName);
    paraStyles = StyleNames(document, L_DDInitDParaStyleIterator, L_DDNextDParaStyleId, L_DPSGetStyleName);
    LS_OBJID virtualPage;
    L_SGetVirtualPage(storage, &virtualPage);
    // Whether there is one is all that is compared, since the id itself differs between stores.
    hasVirtualPage = virtualPage != L_NULL_ID;
  }

  // Compares member by member, including the order of states, articles and style names. Fonts take
  // part by their number alone.
  bool operator==(const DocumentSummary&) const = default;

  std::vector<uint32_t> states;
  std::vector<ptrdiff_t> articlePages;
  size_t fonts = 0;
  Names charStyles, paraStyles;
  bool hasVirtualPage = false;
};

class DocumentRun : public testing::Test {
 protected:
  // The members below are initialised before this body runs, so the storage and its document
  // already exist. The new document comes back open and is closed here, because the destructor
  // expects an open count of 0.
  DocumentRun() {
    InitFormatter();
    L_DDCloseDLogicalDocument(document);
  }

  // Checks after each test that nothing was left open, also on the paths where a call failed or
  // was stopped. QuitFormatter must come before the node count, because a section that a test left
  // open keeps its formatter, and with it nodes, in the registry. The storage is closed last, as
  // the open counts are read from it.
  ~DocumentRun() override {
    EXPECT_EQ(L_GetOpenCount(document), 0);
    for (const LS_OBJID page : Pages()) EXPECT_EQ(L_GetOpenCount(page), 0) << page.pageId;
    QuitFormatter();
    EXPECT_EQ(LiveNodeCount(), nodesBefore);
    L_CloseDorvuStorage(storage);
  }

  // L_DDAddPage hands the page back open. It is closed at once so that the page's open count
  // starts at 0. Without content it stays a page that the formatter does not mark as processed.
  LS_OBJID AddEmptyPage() {
    const LS_OBJID page = L_DDAddPage(document, u"");
    L_PGClosePage(page);
    return page;
  }

  // As a page formatter would leave it, with one paragraph.
  static LS_OBJID Fill(LS_OBJID page, _LS_SIZE size = kLetter, tagRECT text = {1440, 1440, 10800, 14400}) {
    // The bounds and the single rectangle are the same. The shape points at the parameter `text`,
    // so it is good only within this call.
    const _LS_SHAPE shape{text, 1, &text};
    const LS_OBJID physical = L_PGAddEmptyPhysicalPage(page);
    const LS_OBJID logical = L_PGAddLogicalPage(page);
    L_LPGSetPageSize(logical, size);
    L_LPGSetLogicalPageSize(logical, size);
    // The margins are what the text rectangle leaves of the page. With the defaults each is 1440,
    // such as 15840 - 14400 at the bottom. With kCropped the bottom and right shrink to 1300:
    // 15700 - 14400 and 12100 - 10800.
    L_LPGSetMargin(logical, {text.top, size.height - text.bottom, size.width - text.right, text.left});
    L_LFSetAttr(L_LPGAddLFont(logical), {u"Arial"});

    // One letter as large as the whole text rectangle, so that text and area agree.
    const _LS_LETTER letter{text.left, text.top, text.right, text.bottom, u'A'};
    L_LPGAddLetters(logical, &letter, 1);
    const LS_OBJID area = L_LPGAddLArea(logical);
    const LS_OBJID zone = L_PPGAddPZone(physical);
    L_LASetShape(area, shape);
    L_PZSetShape(zone, shape);
    // Ties the physical zone to the logical area, which were given the same shape just above.
    L_PZSetLObjId(zone, area);
    const LS_OBJID paragraph = L_LAAddLPara(area);
    // Starts at letter 0 and takes in 1 letter, the whole text of the page.
    L_LPSetTextRegion(paragraph, {0, 1});
    // The paragraph has to hang in a body group of an article: the document's article list is what
    // most tests read back, and a page without an article does not show up there.
    const LS_OBJID body = L_LARTAddLGroup(L_LPGAddLArticle(logical));
    L_LGSetType(body, L_GT_BODY);
    L_LGAddLParaId(body, paragraph);
    // L_PS_FORMATTED is left out on purpose. It is the flag IsProcessed looks for, and the
    // document formatter has to be the one that sets it.
    L_PGSetPageState(page, L_PS_PAGE_FORMATTED | L_PS_PAGE_STYLES | L_PS_HAS_TEXT);
    return page;
  }

  // Pages are added at the end of the document and returned in that order, so p[0] is the first
  // page in tests that start with this call. A count of 0 gives an empty list.
  Ids AddPages(int count) {
    Ids pages;
    while (count-- > 0) pages.push_back(Fill(AddEmptyPage()));
    return pages;
  }

  // Read from the store on each call, so it shows the order after an edit, unlike the ids a test
  // kept from AddPages.
  Ids Pages() const { return from_store::Pages(storage); }

  // The page of each article, in the document's sequence.
  Ids ArticlePages() const {
    // There is one entry for each article, not for each page: an empty page is missing and a page
    // with two articles appears twice in a row.
    Ids pages;
    for (const auto& [type, id] : StoreChildren(document, L_DDInitLArticleIterator, L_DDNextLArticleId)) {
      pages.push_back({id.sectionId, id.pageId, 1});
    }
    return pages;
  }

  // Tells a page that the document formatter has finished from one that only has the flags set by
  // Fill.
  static bool IsProcessed(LS_OBJID page) {
    uint32_t state = 0;
    L_PGGetPageState(page, &state);
    return state & L_PS_FORMATTED;
  }

  // The summary of another document with filled and empty pages in this order, formatted at once.
  static DocumentSummary FreshRun(std::initializer_list<bool> filled) {
    // A storage of its own, so the run cannot be influenced by a section or an earlier pass on the
    // fixture's document.
    const LS_OBJID fresh = L_NewDorvuStorage();
    const LS_OBJID freshDocument = L_SAddNewLogicalDocument(fresh);
    L_DDCloseDLogicalDocument(freshDocument);
    for (const bool isFilled : filled) {
      const LS_OBJID page = L_DDAddPage(freshDocument, u"");
      // L_DDAddPage left the page open, so it is closed here whether or not it was filled.
      L_PGClosePage(isFilled ? Fill(page) : page);
    }
    EXPECT_EQ(DocFormatter(kSid, fresh, nullptr, nullptr), RECERR::Ok);
    // Has to be taken before the storage is closed, as it reads everything through the store.
    const DocumentSummary summary(fresh);
    L_CloseDorvuStorage(fresh);
    return summary;
  }

  // A full pass in a single call, without opening a section.
  RECERR FormatAll() { return DocFormatter(kSid, storage, nullptr, nullptr); }
  // Opens a section: the formatter stays in the registry until EndIncrementalSection,
  // CloseDocFormatter or QuitFormatter removes it.
  RECERR Start() { return StartIncrementalSection(kSid, storage, nullptr, nullptr); }
  // Names no page and passes no list, which leaves it to the formatter to find the pages that
  // still need work, such as one filled since the last call.
  RECERR Update() { return UpdatePage(kSid, storage, L_NULL_ID, nullptr, nullptr, nullptr, 0); }

  // Members are initialised in the order they are declared. The count has to come first, before
  // the storage and the formatter can make any nodes that the destructor would then compare
  // against.
  const int64_t nodesBefore = LiveNodeCount();
  const LS_OBJID storage = L_NewDorvuStorage();
  const LS_OBJID document = L_SAddNewLogicalDocument(storage);
  // Declared last and alive through the destructor's body, so it also captures what is logged
  // while the formatter quits.
  const LogCapture log;
};

// Fifteen pages with an empty one in eighth place, enough to make the formatter let go of pages
// during the run. The destructor then checks that each of them was closed again.
TEST_F(DocumentRun, TiesMorePagesTogetherThanItHoldsOpen) {
  Ids filled = AddPages(7);
  const LS_OBJID empty = AddEmptyPage();
  for (const LS_OBJID page : AddPages(7)) filled.push_back(page);

  Watcher watcher;
  ASSERT_EQ(DocFormatter(kSid, storage, Watcher::Report, &watcher), RECERR::Ok);
  // Progress may repeat a percentage but not go back, and it covers the range from 0 to 100.
  EXPECT_TRUE(std::ranges::is_sorted(watcher.seen));
  EXPECT_EQ(watcher.seen.front(), 0);
  EXPECT_EQ(watcher.seen.back(), 100);
  LS_OBJID virtualPage, again;
  L_SGetVirtualPage(storage, &virtualPage);

  // A second pass over the same document has to find the virtual page of the first one, not add
  // another.
  ASSERT_EQ(FormatAll(), RECERR::Ok);
  L_SGetVirtualPage(storage, &again);
  EXPECT_TRUE(virtualPage && virtualPage == again);
  // The empty page has no article, so the sequence is the seven pages before it followed directly
  // by the seven after it.
  EXPECT_EQ(ArticlePages(), filled);
  EXPECT_TRUE(std::ranges::all_of(filled, IsProcessed));
  EXPECT_FALSE(IsProcessed(empty));
  // That of the pages, and that of the "Normal" style.
  EXPECT_EQ(StoreChildren(document, L_DDInitDFontIterator, L_DDNextDFontId).size(), 2u);
  EXPECT_THAT(log.errors, IsEmpty());
}

// Follows one section through each kind of edit and checks the article list after them, because
// the articles have to move together with their pages.
TEST_F(DocumentRun, PagesAndArticlesFollowEachChange) {
  const Ids p = AddPages(4);
  ASSERT_EQ(Start(), RECERR::Ok);

  // Exchanges two pages, so p0 p1 p2 p3 becomes p2 p1 p0 p3. The page between them stays where it
  // is.
  EXPECT_EQ(ChangePageOrder(kSid, storage, p[0], p[2], nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(ArticlePages(), ElementsAre(p[2], p[1], p[0], p[3]));
  // A null id as the target means the front: p2 p1 p0 p3 becomes p3 p2 p1 p0. Removing p1 then
  // leaves p3 p2 p0.
  EXPECT_EQ(MovePage(kSid, storage, p[3], L_NULL_ID, nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(RemovePageFromStorage(kSid, storage, p[1], nullptr, nullptr, nullptr, 0), RECERR::Ok);
  EXPECT_THAT(ArticlePages(), ElementsAre(p[3], p[2], p[0]));

  LS_OBJID added;
  EXPECT_EQ(AddPageToStorageAndOpen(kSid, storage, u"new", p[2], &added, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  // This variant of the call leaves the new page open for its caller, who owes the one close that
  // follows after filling.
  EXPECT_EQ(L_GetOpenCount(added), 1);
  L_PGClosePage(Fill(added));
  // The page was empty when it was added, so its article reaches the document only with this
  // update.
  EXPECT_EQ(Update(), RECERR::Ok);
  EXPECT_THAT(Pages(), ElementsAre(p[3], p[2], added, p[0]));
  EXPECT_EQ(ArticlePages(), Pages());
  EXPECT_TRUE(IsProcessed(added));

  EXPECT_THAT(log.errors, IsEmpty());
  EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
  // The first call took the formatter out of the registry, so a second one finds no section to
  // end.
  EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::FormatterFailed);
}

TEST_F(DocumentRun, TheRegistryFindsTheFormatterOfAStorageByItsNumberAlone) {
  AddPages(1);
  ASSERT_EQ(Start(), RECERR::Ok);
  CDocFormatters& registry = *DocFormatterRegistry();
  const DocFormatterEntry entry = registry.FindDocFormatter(storage.sectionId);
  ASSERT_TRUE(entry);
  DocFormatterEntry found;
  // The page and object parts of this id match nothing in the store. The lookup succeeds because
  // it goes by the section number alone, and so does the close further down.
  EXPECT_TRUE(registry.GetDocFormatter({storage.sectionId, 7, 2}, found, 0));
  EXPECT_EQ(found.formatter, entry.formatter);
  EXPECT_FALSE(registry.FindDocFormatter(storage.sectionId + 1));

  EXPECT_TRUE(registry.CloseDocFormatter({storage.sectionId, 7, 2}));
  EXPECT_FALSE(registry.FindDocFormatter(storage.sectionId));
}

// Uses the record that the formatter's destructor logs as a hook: from inside it, another thread
// asks the registry a question that needs its lock. No answer within 200 ms shows that the lock is
// still held while the formatter is destroyed.
TEST_F(DocumentRun, TheRegistryStaysLockedUntilAClosedFormatterIsGone) {
  AddPages(1);
  ASSERT_EQ(Start(), RECERR::Ok);
  CDocFormatters& registry = *DocFormatterRegistry();
  std::future<void> lookup;
  // Starts as the failing value, so the last check passes only if the wait in the hook really ran
  // out.
  bool answeredMeanwhile = true;
  const L_LOGSINK previous = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    // The check on `lookup` lets the hook act once, should another formatter be destroyed while
    // the sink is set.
    if (record.text != "CDocFormatter::~CDocFormatter : Start" || lookup.valid()) return;
    lookup = std::async(std::launch::async, [&] { registry.GetFirstDocumentName(); });
    // The wait has a limit because the lookup can finish only after this record returns and the
    // close gives up the lock. An open-ended wait would block both threads.
    answeredMeanwhile = lookup.wait_for(std::chrono::milliseconds(200)) == std::future_status::ready;
  });
  EXPECT_TRUE(registry.CloseDocFormatter(storage));
  L_SetLogSink(previous);
  ASSERT_TRUE(lookup.valid());
  lookup.wait();
  EXPECT_FALSE(answeredMeanwhile);
}

// Closing takes the registry's lock alone: a formatter's lock held on another thread does not hold it up.
TEST_F(DocumentRun, ClosingAFormatterDoesNotWaitForItsLock) {
  AddPages(1);
  ASSERT_EQ(Start(), RECERR::Ok);
  CDocFormatters& registry = *DocFormatterRegistry();
  // `held` tells the test that the lock is taken, `release` tells the holder to let go. Both are
  // declared before the thread, so they outlive it: the jthread joins when it is destroyed.
  std::promise<void> held, release;
  // The entry is captured by value and keeps the formatter alive on this thread, even after the
  // registry has dropped it.
  std::jthread holder([&, entry = registry.FindDocFormatter(storage.sectionId)] {
    const CDocFormatter::Access access(*entry.formatter);
    held.set_value();
    // Gives up after 5 seconds, so that a close that does wait for the lock makes the test fail
    // and not hang.
    release.get_future().wait_for(std::chrono::seconds(5));
  });
  held.get_future().wait();
  std::future<bool> closed = std::async(std::launch::async, [&] { return registry.CloseDocFormatter(storage); });
  // One second is well below the 5 that the holder may keep the lock. Being ready by then means
  // that the close did not wait for it.
  EXPECT_EQ(closed.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  release.set_value();
  EXPECT_TRUE(closed.get());
  EXPECT_FALSE(registry.FindDocFormatter(storage.sectionId));
}

// The exported call that asked does no work with them.
TEST_F(DocumentRun, AFormatterThatCannotBeMadeLeavesWhatWasMadeToTheCallerAndNothingRegistered) {
  const LS_OBJID fresh = L_NewDorvuStorage();
  L_DDCloseDLogicalDocument(L_SAddNewLogicalDocument(fresh));
  std::vector<std::string> texts;
  const L_LOGSINK previous = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    texts.emplace_back(record.text);
    // Closes the storage at the moment the check for the virtual page begins, so that the next
    // store call of the registry fails. This is also why the test does not close `fresh` itself.
    if (record.text == "CheckVirtualPage : Start") L_CloseDorvuStorage(fresh);
  });
  CDocFormatters& registry = *DocFormatterRegistry();
  DocFormatterEntry entry;
  EXPECT_FALSE(registry.GetDocFormatter(fresh, entry, 0));
  L_SetLogSink(previous);
  // The registry names the storage through the formatter it was making, and fails at the first call that fails.
  EXPECT_THAT(texts,
              Contains(HasSubstr(
                  "CheckVirtualPage calling : L_SGetVirtualPage( formatter.storage->GetId(), &virtualPageId )")));
  // Adding a virtual page would be the next step after finding none. It must not be tried after
  // the lookup itself has failed.
  EXPECT_THAT(texts, Not(Contains(HasSubstr("L_SAddNewVirtualPage"))));
  // The reader was made before the failure and stays in the caller's entry, while the formatter is
  // null and the registry knows nothing of the storage.
  EXPECT_NE(entry.reader, nullptr);
  EXPECT_EQ(entry.formatter, nullptr);
  EXPECT_FALSE(registry.FindDocFormatter(fresh.sectionId));
}

// A pass of its own reads the document's kept formatter in again. One that cannot be made leaves the document without
// its section, which the call says, though the pass itself was saved.
TEST_F(DocumentRun, APassAfterWhichTheKeptFormatterCannotBeMadeAgainFails) {
  const LS_OBJID fresh = L_NewDorvuStorage();
  L_DDCloseDLogicalDocument(L_SAddNewLogicalDocument(fresh));
  ASSERT_EQ(StartIncrementalSection(kSid, fresh, nullptr, nullptr), RECERR::Ok);
  {
    // Set only after the section has begun, so it acts during the pass below. The block ends it
    // before the registry is checked.
    const OnRecord closing("NewDocFormatter : Start", [&] { L_CloseDorvuStorage(fresh); });
    EXPECT_EQ(DocFormatter(kSid, fresh, nullptr, nullptr), RECERR::FormatterFailed);
  }
  EXPECT_FALSE(DocFormatterRegistry()->FindDocFormatter(fresh.sectionId));
  EXPECT_THAT(log.errors, Contains(HasSubstr("WARNING: DocFormatter Dorvu Error !!!")));
}

// A host that closes its document without ending the section leaves the registry's formatter behind. Every call on it
// then fails, none of them answers Ok, and ending the section lets it go.
TEST_F(DocumentRun, ADocumentClosedWithinItsSectionFailsEveryCallUntilTheSectionEnds) {
  const LS_OBJID fresh = L_NewDorvuStorage();
  const LS_OBJID freshDocument = L_SAddNewLogicalDocument(fresh);
  for (int i = 0; i < 2; ++i) L_PGClosePage(L_DDAddPage(freshDocument, u""));
  L_DDCloseDLogicalDocument(freshDocument);
  // Taken while the store is open, because the calls below need page ids and the store can no
  // longer be asked for them then.
  const Ids pages = from_store::Pages(fresh);
  ASSERT_EQ(StartIncrementalSection(kSid, fresh, nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(L_CloseDorvuStorage(fresh), RECERR::Ok);

  LS_OBJID added = L_NULL_ID;
  // The calls are stored as functions and run later in one loop, which sends each through the same
  // check. The name tells which one failed.
  const std::vector<std::pair<const char*, std::function<RECERR()>>> calls{
      {"UpdatePage", [&] { return UpdatePage(kSid, fresh, pages[0], nullptr, nullptr, nullptr, 0); }},
      {"AddPageToStorage",
       [&] { return AddPageToStorage(kSid, fresh, u"", L_NULL_ID, &added, nullptr, nullptr, nullptr, 0); }},
      {"RemovePageFromStorage",
       [&] { return RemovePageFromStorage(kSid, fresh, pages[1], nullptr, nullptr, nullptr, 0); }},
      {"ChangePageOrder", [&] { return ChangePageOrder(kSid, fresh, pages[0], pages[1], nullptr, nullptr); }},
      {"MovePage", [&] { return MovePage(kSid, fresh, pages[0], pages[1], nullptr, nullptr); }},
      {"DocFormatter", [&] { return DocFormatter(kSid, fresh, nullptr, nullptr); }},
  };
  for (const auto& [name, call] : calls) EXPECT_EQ(call(), RECERR::StoreError) << name;
  // A failing call does not drop the formatter, so the section can still be ended, and that
  // succeeds although its store is closed.
  EXPECT_TRUE(DocFormatterRegistry()->FindDocFormatter(fresh.sectionId));

  EXPECT_EQ(EndIncrementalSection(fresh, nullptr, nullptr), RECERR::Ok);
  EXPECT_FALSE(DocFormatterRegistry()->FindDocFormatter(fresh.sectionId));
}

// Closing holds the registry's lock while the formatter releases its storage, which takes the storage lock. A page run
// that registers its storage meanwhile waits for the registry's lock without the storage lock, so that both go on.
TEST_F(DocumentRun, AStorageRegisteredWhileAFormatterClosesHoldsUpNeither) {
  const LS_OBJID page = AddPages(1).front();
  ASSERT_EQ(Start(), RECERR::Ok);
  CDocFormatters& registry = *DocFormatterRegistry();
  // Owns the nodes made on this thread, such as the page header registered with `run` below.
  const ScopedNodeOwner nodes;
  NupaStorage run;
  run.RegisterNode(page, MakeNode<NupaPageHeader>());

  std::future<void> registering;
  const L_LOGSINK previous = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    // Acts on the first destruction only, and starts a registration on another thread while the
    // closing thread still holds the registry's lock.
    if (record.text != "CDocFormatter::~CDocFormatter : Start" || registering.valid()) return;
    registering = std::async(std::launch::async, [&] { registry.AddStorage(&run); });
    // Gives the other thread time to arrive at the registry's lock. The result is not checked,
    // since it is expected to be waiting still.
    registering.wait_for(std::chrono::milliseconds(200));
  });
  std::future<bool> closed = std::async(std::launch::async, [&] { return registry.CloseDocFormatter(storage); });
  // If the two threads waited for each other's lock, neither would end. The limit turns that into
  // a failed test.
  ASSERT_EQ(closed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  L_SetLogSink(previous);
  EXPECT_TRUE(closed.get());
  ASSERT_TRUE(registering.valid());
  EXPECT_EQ(registering.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // True shows that the registration took effect. It also removes the registry's pointer to `run`,
  // a local that is about to go out of scope.
  EXPECT_TRUE(registry.ReleaseStorage(&run));
}

// With the registry go its formatters, in the order of their storages.
TEST_F(DocumentRun, TheRegistryEndsItsFormattersInTheOrderOfTheirStorages) {
  AddPages(1);
  const LS_OBJID other = L_NewDorvuStorage();
  L_DDCloseDLogicalDocument(L_SAddNewLogicalDocument(other));
  // The order checked below rests on this, so it is made sure of first. The section of the later
  // storage is started first, to tell the order of storages from the order of starting.
  ASSERT_LT(storage.sectionId, other.sectionId);
  ASSERT_EQ(StartIncrementalSection(kSid, other, nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(Start(), RECERR::Ok);

  CDocFormatters& registry = *DocFormatterRegistry();
  // Weak pointers, as a shared one held here would keep the formatter alive past the end of the
  // registry.
  const std::weak_ptr<CDocFormatter> formatters[] = {registry.FindDocFormatter(storage.sectionId).formatter,
                                                     registry.FindDocFormatter(other.sectionId).formatter};
  std::vector<std::vector<bool>> expiredAtEachDestruction;
  const L_LOGSINK previous = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    if (record.text != "CDocFormatter::~CDocFormatter : Start") return;
    expiredAtEachDestruction.push_back({formatters[0].expired(), formatters[1].expired()});
  });
  QuitFormatter();
  L_SetLogSink(previous);
  // A weak pointer has expired by the time the destructor of its object runs. At the first
  // destruction only the formatter of the lower storage is gone; at the second both are.
  EXPECT_THAT(expiredAtEachDestruction, ElementsAre(ElementsAre(true, false), ElementsAre(true, true)));
  L_CloseDorvuStorage(other);
}

// The registry's end waits for a section that is being ended on another thread, and only then ends the other
// formatters: the two would otherwise take apart the same list at once.
TEST_F(DocumentRun, TheRegistryEndsAfterAFormatterThatIsBeingClosed) {
  AddPages(1);
  const LS_OBJID other = L_NewDorvuStorage();
  L_DDCloseDLogicalDocument(L_SAddNewLogicalDocument(other));
  ASSERT_EQ(StartIncrementalSection(kSid, other, nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(Start(), RECERR::Ok);
  CDocFormatters& registry = *DocFormatterRegistry();
  // Weak, so that watching the formatter does not prolong its life.
  const std::weak_ptr<CDocFormatter> otherFormatter = registry.FindDocFormatter(other.sectionId).formatter;

  // Records are logged one at a time, so the quitting thread is not asked for one: the formatter's life tells.
  const std::thread::id quitting = std::this_thread::get_id();
  // Set from inside the closing formatter's destructor, so QuitFormatter below starts while that
  // close is under way.
  std::promise<void> closing;
  std::optional<bool> otherEndedWhileClosing;
  const L_LOGSINK previous = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    if (record.text != "CDocFormatter::~CDocFormatter : Start" || std::this_thread::get_id() == quitting) return;
    closing.set_value();
    // Leaves the quitting thread time to go wrong: if it did not wait for the close, the other
    // formatter would be gone after these 300 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    otherEndedWhileClosing = otherFormatter.expired();
  });
  std::future<bool> closed = std::async(std::launch::async, [&] { return registry.CloseDocFormatter(storage); });
  closing.get_future().wait();
  QuitFormatter();
  L_SetLogSink(previous);
  EXPECT_TRUE(closed.get());
  // An optional tells three cases apart: false is wanted, true means that the registry did not
  // wait, and an empty one that the hook never ran.
  EXPECT_EQ(otherEndedWhileClosing, false);
  EXPECT_TRUE(otherFormatter.expired());
  L_CloseDorvuStorage(other);
}

// A formatter that ends with the registry lets go of its storage there, as one whose section ends does.
TEST_F(DocumentRun, AFormatterThatEndsWithTheRegistryReleasesItsStorageThere) {
  AddPages(1);
  ASSERT_EQ(Start(), RECERR::Ok);
  CDocFormatters* registry = DocFormatterRegistry();
  // A plain pointer on purpose: a shared one would keep the formatter from ending inside
  // QuitFormatter, and the record waited for would not be logged there.
  CDocFormatter* formatter = registry->FindDocFormatter(storage.sectionId).formatter.get();

  std::optional<bool> countedAtItsEnd;
  const L_LOGSINK previous = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    if (record.text == "CDocFormatter::~CDocFormatter : End") {
      // The record comes from within the destructor, when the members still exist, so the address
      // can be used. A false answer means that the storage was no longer registered, so the
      // formatter had already released it.
      countedAtItsEnd = registry->ReleaseStorage(&formatter->m_nodeStorage);
    }
  });
  QuitFormatter();
  L_SetLogSink(previous);
  EXPECT_EQ(countedAtItsEnd, false);
  EXPECT_EQ(DocFormatterRegistry(), nullptr);
}

TEST_F(DocumentRun, AStorageWithoutALogicalDocumentIsNotRead) {
  const LS_OBJID bare = L_NewDorvuStorage();
  // Having no logical document is not a failure for the caller: the call answers Ok and the reason
  // is found in the log alone.
  EXPECT_EQ(DocFormatter(kSid, bare, nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(log.errors, Contains(HasSubstr("Dorvu Error ! - Stop reading the logical document")));
  L_CloseDorvuStorage(bare);
}

TEST_F(DocumentRun, TheSavedStoreReopensTheSame) {
  AddPages(2);
  AddEmptyPage();
  ASSERT_EQ(FormatAll(), RECERR::Ok);
  // Taken before saving, as the state that the reopened store has to match.
  const DocumentSummary formatted(storage);
  EXPECT_THAT(formatted.charStyles, Contains(u"Normal"));
  EXPECT_THAT(formatted.paraStyles, Contains(u"Normal"));

  const TempDirectory directory;
  ASSERT_EQ(L_SaveDorvuStorageAs(storage, directory.WidePath("store").c_str()), RECERR::Ok);
  const LS_OBJID reopened = L_OpenDorvuStorage(directory.WidePath("store").c_str(), L_OM_OLD_ERROR);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(DocumentSummary(reopened), formatted);
  // Formatting it again changes nothing either.
  EXPECT_EQ(DocFormatter(kSid, reopened, nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(DocumentSummary(reopened), formatted);
  L_CloseDorvuStorage(reopened);
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DocumentRun, EditsInASectionEndAsAFreshRunOverTheFinalOrder) {
  const Ids p = AddPages(4);
  ASSERT_EQ(Start(), RECERR::Ok);
  Watcher watcher;
  // Hands over the percentages of the last call and empties the list, so each check sees the
  // reports of one call.
  const auto progress = [&] { return std::exchange(watcher.seen, {}); };
  // The edits take the order from p0 p1 p2 p3 to p3 p1 p2 p0, then to p3 p2 p1 p0 by the move
  // behind p2. Removing p2 leaves p3 p1 p0, and the new page goes in after p3.
  ASSERT_EQ(ChangePageOrder(kSid, storage, p[0], p[3], Watcher::Report, &watcher), RECERR::Ok);
  EXPECT_EQ(progress().back(), 100);
  ASSERT_EQ(MovePage(kSid, storage, p[1], p[2], Watcher::Report, &watcher), RECERR::Ok);
  EXPECT_EQ(progress().back(), 100);
  ASSERT_EQ(RemovePageFromStorage(kSid, storage, p[2], Watcher::Report, &watcher, nullptr, 0), RECERR::Ok);
  EXPECT_EQ(progress().back(), 100);
  LS_OBJID added;
  ASSERT_EQ(AddPageToStorage(kSid, storage, u"", p[3], &added, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  // Unlike the variant that opens the page, this one returns it closed, so opening and closing are
  // paired here.
  L_PGOpenPage(added);
  L_PGClosePage(Fill(added));
  // Names the changed page in a list, while the page argument of the call stays null.
  const DF_TUpdatePageStruct filled{added};
  ASSERT_EQ(UpdatePage(kSid, storage, L_NULL_ID, Watcher::Report, &watcher, &filled, 1), RECERR::Ok);
  EXPECT_EQ(progress().back(), 100);
  ASSERT_THAT(Pages(), ElementsAre(p[3], added, p[1], p[0]));
  ASSERT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);

  // Four filled pages in the end, so the result has to equal that of a document made with four and
  // formatted once, however the order came about.
  EXPECT_EQ(DocumentSummary(storage), FreshRun({true, true, true, true}));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DocumentRun, ABatchKeepsRemovedPagesOutAndStatesOnTheirOwnPages) {
  const Ids p = AddPages(3);
  LS_OBJID first, second;
  // Step by step, from p0 p1 p2: p0 p2, then p0 first p2, then p0 first second p2, then p2 first
  // second p0, and last p2 p0 first second. The unknown code 7 is passed over. The second addition
  // gets its place through a pointer to `first`, which the earlier one fills in, so places are
  // read as each command runs.
  const DF_TCommand commands[] = {
      {.code = DF_CMD_REMOVE_PAGE, .onePage = {p[1]}},
      {.code = DF_CMD_ADD_PAGE, .add = {u"first", &p[0], &first}},
      {.code = static_cast<DF_TCommandCode>(7)},
      {.code = DF_CMD_ADD_PAGE, .add = {u"second", &first, &second}},
      {.code = DF_CMD_CHANGE_PAGE_ORDER, .twoPages = {p[0], p[2]}},
      {.code = DF_CMD_MOVE_PAGE, .twoPages = {p[0], p[2]}},
  };
  ASSERT_EQ(MultipleCommand(storage, commands, std::size(commands), nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(Pages(), ElementsAre(p[2], p[0], first, second));
  EXPECT_THAT(ArticlePages(), ElementsAre(p[2], p[0]));
  EXPECT_TRUE(IsProcessed(p[0]) && IsProcessed(p[2]));
  EXPECT_FALSE(IsProcessed(first) || IsProcessed(second));
  // The two new pages are still empty, hence two filled and two empty ones in that order.
  EXPECT_EQ(DocumentSummary(storage), FreshRun({true, true, false, false}));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DocumentRun, MissingPointersChangeNothing) {
  const Ids pages = AddPages(1);
  // The removal is complete, the addition lacks its pointers. The page is still there afterwards,
  // so the batch is checked as a whole before its first command runs.
  const DF_TCommand commands[] = {{.code = DF_CMD_REMOVE_PAGE, .onePage = {pages[0]}}, {.code = DF_CMD_ADD_PAGE}};
  EXPECT_EQ(MultipleCommand(storage, commands, 2, nullptr, nullptr), RECERR::InvalidParameter);
  EXPECT_EQ(AddPageToStorage(kSid, storage, u"", {}, nullptr, nullptr, nullptr, nullptr, 0), RECERR::InvalidParameter);
  // A count of 1 with a null list.
  EXPECT_EQ(RemovePageFromStorage(kSid, storage, pages[0], nullptr, nullptr, nullptr, 1), RECERR::InvalidParameter);
  EXPECT_EQ(Pages(), pages);
  EXPECT_EQ(DocFormatter(kSid, L_NULL_ID, nullptr, nullptr), RECERR::StoreError);
  EXPECT_EQ(StartIncrementalSection(kSid, L_NULL_ID, nullptr, nullptr), RECERR::FormatterFailed);
}

TEST_F(DocumentRun, AStopAtAnyPointGivesItsCodeAndTheWorkCanBeResumed) {
  const Ids pages = AddPages(3);
  // A collection of its own shows that a stopped call puts the caller's settings collection back.
  const int sid = kRecCreateSettingsCollection(kSid);
  // Tries 21 points from 0 to 100. This Watcher goes on asking to stop from its percentage
  // upwards, so the call answers Stopped even when asked at 100.
  for (int stopAt = 0; stopAt <= 100; stopAt += 5) {
    Watcher watcher{stopAt};
    EXPECT_EQ(StartIncrementalSection(sid, storage, Watcher::Report, &watcher), RECERR::Stopped) << stopAt;
    EXPECT_EQ(kGetSID(), kSid);
    // The open counts are added up, so the sum is 0 when both the document and the first page are
    // closed.
    EXPECT_EQ(L_GetOpenCount(document) + L_GetOpenCount(pages[0]), 0) << stopAt;
  }
  kRecDeleteSettingsCollection(sid);
  EXPECT_EQ(Start(), RECERR::Ok);
  EXPECT_EQ(ArticlePages(), pages);
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DocumentRun, AStopAskedForOnceEndsTheRunThereAndTheDocumentIsStillSaved) {
  const Ids pages = AddPages(3);
  // The report of the second page written back: 61 + 4 x 2 / 3.
  const auto stopOnce = [](int percent, void*) -> int { return percent == 63; };
  EXPECT_EQ(DocFormatter(kSid, storage, stopOnce, nullptr), RECERR::Ok);

  const DocumentSummary stopped(storage);
  const DocumentSummary fresh = FreshRun({true, true, true});
  // What belongs to the document as a whole matches a full run, even though one page was not
  // written back.
  EXPECT_EQ(stopped.fonts, fresh.fonts);
  EXPECT_EQ(stopped.charStyles, fresh.charStyles);
  EXPECT_EQ(stopped.paraStyles, fresh.paraStyles);
  // The last page is left for the next run.
  EXPECT_TRUE(IsProcessed(pages[0]) && IsProcessed(pages[1]));
  EXPECT_FALSE(IsProcessed(pages[2]));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DocumentRun, AFailedEditIsReportedAndLeavesTheSectionUsable) {
  const Ids pages = AddPages(2);
  ASSERT_EQ(Start(), RECERR::Ok);
  // In the right section, but with a page number 100 above the last page's, so no such page exists
  // in the store.
  const LS_OBJID stranger{pages[0].sectionId, static_cast<uint16_t>(pages[1].pageId + 100), 1};
  EXPECT_EQ(MovePage(kSid, storage, stranger, pages[0], nullptr, nullptr), RECERR::StoreError);
  EXPECT_THAT(log.errors, Contains(HasSubstr("DocFormatter Dorvu Error !!!")));
  // The failed call has closed what it opened.
  EXPECT_EQ(L_GetOpenCount(document) + L_GetOpenCount(pages[0]) + L_GetOpenCount(pages[1]), 0);

  EXPECT_EQ(MovePage(kSid, storage, pages[0], pages[1], nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(ArticlePages(), ElementsAre(pages[1], pages[0]));
  EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
}

TEST_F(DocumentRun, DebugDumpsShowTheFormatterAroundEachReloadOfTheDocument) {
  const TempDirectory directory;
  const ScopedSetting dumps("Formatter.debug.dump", true);
  const ScopedSetting where("Formatter.debug.dump.dumpDir", directory.WidePath());
  const ScopedSetting formatterDumps("Formatter.debug.df.dump", true);
  const Ids pages = AddPages(2);
  ASSERT_EQ(Start(), RECERR::Ok);
  ASSERT_EQ(UpdatePage(kSid, storage, pages[1], nullptr, nullptr, nullptr, 0), RECERR::Ok);
  // An empty batch is valid, even with a null pointer for its commands. It still reloads the
  // document, which produces its two dumps.
  ASSERT_EQ(MultipleCommand(storage, nullptr, 0, nullptr, nullptr), RECERR::Ok);
  LS_OBJID added;
  ASSERT_EQ(AddPageToStorageAndOpen(kSid, storage, u"", pages[1], &added, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  L_PGClosePage(added);

  for (const char* name :
       {"StartIncrementalSectionTiming_Dump_After_Open", "UpdatePage_Dump_Before_LoadDoc_1",
        "UpdatePage_Dump_After_LoadDoc", "Dump_After_Format_1", "MultipleCommand_Dump_Before_LoadDoc",
        "MultipleCommand_Dump_After_LoadDoc", "AddPageToStorageAndOpen_Dump_Before_LoadDoc",
        "AddPageToStorageAndOpen_Dump_After_LoadDoc"}) {
    const std::string dump = directory.Read(std::string(name) + ".txt");
    EXPECT_THAT(dump, HasSubstr("CDocFormatter.m_pageMap #")) << name;
  }
  EXPECT_THAT(directory.Read("UpdatePage_Dump_Before_LoadDoc_1.txt"), HasSubstr("Dump CPageInfo internal data's"));
}

TEST_F(DocumentRun, TheMarginPassComparesAPageWithItsNeighboursAmongThePageRecords) {
  const ScopedSetting mode("Formatter.df.mode", DFM_MarginConsolidation);
  // Made first, next to the page of known paper, and moved to the end of the document behind three empty pages.
  const LS_OBJID moved = Fill(AddEmptyPage(), kCropped);
  const LS_OBJID known = Fill(AddEmptyPage(), kCropped);
  // Only the logical size is set to kLetter; the page size stays cropped. This makes it the one
  // page from which the paper can be learned.
  L_LPGSetLogicalPageSize(from_store::LogicalPageOf(known), kLetter);
  LS_OBJID last;
  // The three empty pages stand between the two filled ones once `moved` is behind them.
  // Neighbours taken by place in the document would all be empty for it.
  for (int count = 0; count < 3; ++count) last = AddEmptyPage();
  L_DDMovePageAfter(document, moved, last);

  ASSERT_EQ(FormatAll(), RECERR::Ok);
  _LS_SIZE paper;
  L_LPGGetLogicalPageSize(from_store::LogicalPageOf(moved), &paper);
  // The moved page was filled with kCropped as its logical size, so kLetter can only come from the
  // page of known paper.
  EXPECT_EQ(paper, kLetter);
}

TEST_F(DocumentRun, HintsComeOnlyWithinASection) {
  const Ids pages = AddPages(5);
  CFormatterHintMan hintMan;
  CHintList hints;
  hintMan.SetDocument(pages[0]);
  // The pages are in the store, but without a section no formatter holds records of them, so there
  // is nothing to give hints from.
  EXPECT_EQ(hintMan.Dispatch(HintType::PageSizeMargin, pages[0], hints), 0u);

  ASSERT_EQ(Start(), RECERR::Ok);
  // Added after the section began, as a page that is being formatted would be. The hints for it
  // come from the five pages before it.
  const LS_OBJID last = Fill(AddEmptyPage());
  hintMan.SetDocument(last);
  EXPECT_EQ(hintMan.Dispatch(HintType::PageSizeMargin, last, hints), 2u);
  EXPECT_EQ(hintMan.Dispatch(HintType::Style, last, hints), 1u);
  EXPECT_EQ(BestHint<CPageSizeMarginHint>(hints)->m_pageSize, kLetter);
  EXPECT_EQ(hintMan.GetNeighbourPageRecords(pages[1], 2, false, 2).size(), 3u);
  EXPECT_EQ(hintMan.GetNeighbourPageRecords(pages[1], 3, true, 1).size(), 2u);

  EndIncrementalSection(storage, nullptr, nullptr);
  // With the section ended the manager finds no formatter to pass the change on to.
  EXPECT_FALSE(hintMan.OnPageChanged(last));
}

TEST_F(DocumentRun, FootnoteSeparatorsStayOnlyWhileTheyAreCommonEnough) {
  const Ids pages = AddPages(2);
  LS_OBJID physical;
  L_PGGetPhysicalPage(pages[0], &physical);
  const LS_OBJID ruleLine = L_PPGAddPRuleLine(physical);
  L_PRLSetStatus(ruleLine, X_RULELINE_FOOTNOTE_BARRIER);
  const auto addReference = [](LS_OBJID page) {
    // The paragraph refers to itself. The test needs a cross reference on the page, not a sensible
    // target.
    const LS_OBJID paragraph = from_store::Descendants(from_store::LogicalPageOf(page), L_OT_LPARA).at(0);
    L_LCRSetObjectId(L_LPAddLCrossRef(paragraph), paragraph);
  };
  // Each call adds a page, opens the section anew and returns the status of the one rule line, so
  // the calls in the test build on each other.
  const auto statusAfterRun = [&] {
    const ScopedSetting mode("Formatter.df.mode", DFM_CrossrefFind);
    AddPages(1);  // a run that reads no text leaves the footnotes alone
    uint32_t status = 0;
    EXPECT_EQ(Start(), RECERR::Ok);
    L_PRLGetStatus(ruleLine, &status);
    return status;
  };

  addReference(pages[0]);
  // One separator against one page with a reference keeps its status.
  EXPECT_EQ(statusAfterRun(), X_RULELINE_FOOTNOTE_BARRIER);
  EXPECT_EQ(statusAfterRun(), X_RULELINE_FOOTNOTE_BARRIER);  // which does not read the first page again
  addReference(pages[1]);
  // Now two pages have references and still only one has a separator, which is too few, and the
  // status is cleared.
  EXPECT_EQ(statusAfterRun(), 0u);
}

// Another client of the document's manager.
class Editor final : public QMVSendNotification {
 public:
  explicit Editor(LS_OBJID storage) : m_storage(storage) {}
  // Unregisters before releasing the manager, because m_manager is only a reference to what
  // GetFormatterMgr returned.
  ~Editor() override {
    m_manager.UnRegisterClient(m_id);
    QMVFormatterMgr::ReleaseFormatterMgr(m_storage);
  }

  // Notes the type of each object it is told about. A set is enough, since the tests ask what was
  // heard of and not how often.
  bool Send(const QMVMessageList& messages) override {
    for (const QMVMessage& message : messages) heardOf.insert(message.GetObjType());
    return true;
  }

  // Two steps, as an editor would do it: first report the modified object, then the closing of the
  // page. The page in the second message is the one that is read again.
  void EditAndClose(LS_OBJID page, LS_OBJID object) {
    m_manager.NewModification(m_id, QMVMessage(MT_Modification, MI_ModifyObject, object, L_GetObjType(object)));
    m_manager.SendNotification(m_id, QMVMessage(MT_Notification, MI_ClosePage, page, L_OT_PAGE));
  }

  std::set<L_OBJTYPE> heardOf;

 private:
  const LS_OBJID m_storage;
  // The order of these members matters: the manager is looked up with m_storage, and the client's
  // number comes from the manager.
  QMVFormatterMgr& m_manager = *QMVFormatterMgr::GetFormatterMgr(m_storage);
  const unsigned m_id = m_manager.RegisterClient(this);
};

TEST_F(DocumentRun, AnEditedPageIsReadAgainWhenItIsClosed) {
  const Ids pages = AddPages(2);
  ASSERT_EQ(Start(), RECERR::Ok);
  Editor editor(storage);
  // Added straight in the store, so the formatter in the section does not know of it yet.
  const LS_OBJID article = L_LPGAddLArticle(from_store::LogicalPageOf(pages[0]));

  // The article lies on the first page but the second is closed, so only the second is read again
  // and the list stays as it was.
  editor.EditAndClose(pages[1], article);
  EXPECT_EQ(ArticlePages(), pages);
  editor.EditAndClose(pages[0], article);
  // Closing the first page brings in its new article, and the page is listed twice.
  EXPECT_THAT(ArticlePages(), ElementsAre(pages[0], pages[0], pages[1]));
}

TEST_F(DocumentRun, AnEditorAndAFormatterOnTwoThreadsDoNotBlockEachOther) {
  constexpr int kRounds = 50;
  // Switches the single-threaded mode off for this test, which runs two threads against the same
  // document.
  const ScopedSetting parallel("Formatter.pf.singleThreaded", false);
  // Takes the fixture's log capture away while two threads are working. It is put back at the end,
  // before the fixture is taken down.
  const L_LOGSINK capture = L_SetLogSink(nullptr);
  const Ids pages = AddPages(3);
  const LS_OBJID font =
      StoreChildren(from_store::LogicalPageOf(pages[0]), L_LPGInitLFontIterator, L_LPGNextLFontId).at(0).id;
  ASSERT_EQ(Start(), RECERR::Ok);
  Editor editor(storage);

  std::thread editing([&] {
    for (int round = 0; round < kRounds; ++round) editor.EditAndClose(pages[0], font);
  });
  // The rounds are even in number, so the first and the third page have changed places 50 times
  // and the final order is the original one.
  for (int round = 0; round < kRounds; ++round) {
    EXPECT_EQ(ChangePageOrder(kSid, storage, pages[0], pages[2], nullptr, nullptr), RECERR::Ok);
  }
  editing.join();
  // The editor hears of changes made by the formatter. The page that it closes itself is not among
  // them, as L_OT_PAGE does not appear.
  EXPECT_THAT(editor.heardOf, ElementsAre(L_OT_DFONT, L_OT_LOGICALDOCUMENT));
  EXPECT_EQ(ArticlePages(), pages);
  L_SetLogSink(capture);
}

// A scan a little smaller than its paper, as a feeder crops it.
PageBuilder CroppedPage(uint32_t seed) {
  // The same size as kCropped. The seed varies the text, so the pages of a document are not copies
  // of one another.
  PageBuilder page({12100, 15700});
  page.Seed(seed).Text({1440, 1440, 10700, 14200}, "Body");
  return page;
}

// Works on really formatted pages, without the fixture above, so the section has to be ended here.
// One page is added before the section, and the one added inside it is compared with the hint.
TEST(SectionHints, APageFormattedInASectionTakesItsSizeAndMarginsFromTheHint) {
  TestDocument document;
  const FormattedPage outside = document.Add(CroppedPage(1));
  document.Add(CroppedPage(2));
  ASSERT_EQ(StartIncrementalSection(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const FormattedPage inside = document.Add(CroppedPage(3));

  CFormatterHintMan hintMan;
  CHintList hints;
  hintMan.SetDocument(inside.Id());
  ASSERT_GT(hintMan.Dispatch(HintType::PageSizeMargin, inside.Id(), hints), 0u);
  const CPageSizeMarginHint& hint = *BestHint<CPageSizeMarginHint>(hints);
  _LS_SIZE size;
  _LS_MARGIN margin;
  L_LPGGetLogicalPageSize(inside.LogicalPage(), &size);
  L_LPGGetMargin(inside.LogicalPage(), &margin);
  EXPECT_EQ(size, hint.m_pageSize);
  // The layout fits the other three to the text it finds.
  EXPECT_EQ(margin.bottom, hint.m_margin.bottom);
  // Without this, the check before it would also pass if both margins were 0.
  EXPECT_GT(margin.bottom, 0);
  // Outside a section nothing sets the margins.
  L_LPGGetMargin(outside.LogicalPage(), &margin);
  EXPECT_EQ(margin.bottom, 0);
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
}

}  // namespace
