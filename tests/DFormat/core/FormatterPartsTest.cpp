// The pieces of the document formatter that work without a document.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "DFormat/core/CNupaStorages.h"
#include "DFormat/core/CPageInfo.h"
#include "DFormat/core/DFCrossref.h"
#include "DFormat/core/DFParaInfo.h"
#include "DFormat/core/DFProgress.h"
#include "DFormat/hints/CFormatterHintMan.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "dorvu/Store.h"
#include "morvat/Formatter.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each row has nine shares that sum to 100, for example 20+31+10+4+10+4+4+4+13 for DFM_Lite, so a
// finished run can end at a full hundred whichever passes its flags select.
TEST(DFProgress, SharesFollowThePassesAndAddUpToAll) {
  EXPECT_EQ(DFProgressShares::For(DFM_Lite), (DFProgressShares{20, 31, 10, 4, 10, 4, 4, 4, 13}));
  EXPECT_EQ(DFProgressShares::For(DFM_Essay), (DFProgressShares{11, 17, 5, 7, 17, 2, 13, 7, 21}));
  EXPECT_EQ(DFProgressShares::For(DFM_Full), (DFProgressShares{9, 13, 4, 6, 18, 15, 11, 6, 18}));
}

TEST(DFProgress, ReportsOnlyGrowthAndAStopLastsForItsSegment) {
  std::vector<int> seen;
  // The lambda captures nothing, so it reaches the vector through context. A nonzero return asks
  // for a stop, which happens here at 66 and nowhere else.
  DFProgress progress{.callback = [](int percent, void* context) -> int {
                        static_cast<std::vector<int>*>(context)->push_back(percent);
                        return percent == 66;
                      },
                      .context = &seen};
  // Ten percent over four steps is 2.5 a step, cut to whole numbers: 51, 53, 56, 58, 61. The loop
  // makes more calls than the range has steps, and the surplus must neither pass 61 nor report it
  // twice.
  progress.OpenRange(4, 51, 61);
  for (int step = 0; step < 6; ++step) ReportProgress(progress, 1);
  EXPECT_THAT(seen, ElementsAre(51, 53, 56, 58, 61));

  // The segment starts where the range ended: 10 percent in 2 steps takes 61 to 66, where the
  // callback asks for the stop. The second call has to throw too, although the callback would
  // accept its 71, because the stop is remembered. Opening another segment does not throw.
  progress.OpenSegment(2, 10);
  EXPECT_THROW(ReportProgress(progress, 1), RECERR);
  EXPECT_THROW(ReportProgress(progress, 1), RECERR);
  EXPECT_NO_THROW(progress.OpenSegment(2, 10));
}

TEST(CPageInfo, WritesOnlyTheFormattersStateBitsAndClearsNone) {
  const LS_OBJID storePage = L_NewDorvuPage();
  L_PGSetPageState(storePage, L_PS_HAS_TEXT | L_PS_STYLES);
  CPageInfo page(storePage);
  // Of these three bits only L_PS_FORMATTED may reach the stored state. The two bits set on the
  // store page beforehand must survive although m_pagestate lacks them.
  page.m_pagestate = L_PS_FORMATTED | L_PS_NEW_PAGE | L_PS_PAGE_FORMATTED;
  page.WritePageState(nullptr);
  EXPECT_EQ(page.GetPageState(), L_PS_HAS_TEXT | L_PS_STYLES | L_PS_FORMATTED);
  // With kWholeState the given value replaces everything, so the bits kept by the write before are
  // gone.
  page.SetPageState(L_PS_LOADED, nullptr, CPageInfo::kWholeState);
  EXPECT_EQ(page.GetPageState(), L_PS_LOADED);
  L_CloseDorvuPage(storePage);
}

// Given the page list, a record reads and writes its own page's state, also from a position that another page now holds
// or that is past the list.
TEST(CPageInfo, WithAPageListTheStateStaysOnTheRecordsOwnPage) {
  const LS_OBJID storage = L_NewDorvuStorage();
  const LS_OBJID document = L_SAddNewLogicalDocument(storage);
  const LS_OBJID first = L_DDAddPage(document, u"first");
  const LS_OBJID second = L_DDAddPage(document, u"second");
  const DorvuPageList pages(document);
  const auto stateOf = [](LS_OBJID page) {
    uint32_t state = 0;
    L_PGGetPageState(page, &state);
    return state;
  };
  // Position 1 is the record's own place, 2 is held by the second page and 3 is past the end of
  // the list.
  for (const int32_t position : {1, 2, 3}) {
    SCOPED_TRACE(position);
    L_PGSetPageState(first, L_PS_HEADINGS);
    L_PGSetPageState(second, 0);
    CPageInfo page(first);
    page.m_pageNumber = position;
    EXPECT_EQ(page.GetPageState(&pages), L_PS_HEADINGS);
    page.SetPageState(L_PS_LOADED, &pages, CPageInfo::kWholeState);
    // The record has to find its page again for the next write. That write adds L_PS_FORMATTED and
    // keeps L_PS_LOADED, unlike the whole-state write before it.
    page.ReleasePage();
    page.SetPageState(L_PS_FORMATTED, &pages, kWrittenPageStates);
    EXPECT_EQ(stateOf(first), L_PS_LOADED | L_PS_FORMATTED);
    EXPECT_EQ(stateOf(second), 0u);
  }
  L_CloseDorvuStorage(storage);
}

TEST(CPageInfo, DumpNamesPendingWorkStatesAndParagraphs) {
  CPageInfo page({3, 2, 1});
  page.m_force_to_format = DFM_HeadingConsolidation;
  page.m_pagestate = L_PS_NEW_PAGE | L_PS_LOADED;
  page.m_headerstore.PushBack({.id = {3, 2, 9}, .original = L_GT_DOC_HEADER, .text = u"Annual report"});
  std::string dump;
  page.Dump(dump);
  EXPECT_THAT(dump, HasSubstr("  m_force_to_format = \n    DF_Full\n  m_pagestate = 40200000\n    L_PS_NEW_PAGE\n"
                              "    L_PS_LOADED\n  m_pagesize"));
  EXPECT_THAT(dump, HasSubstr("  m_headerstore = \nId : (3, 2, 9)\n  original : L_GT_DOC_HEADER\n"));
  EXPECT_THAT(dump, HasSubstr("  text : (Annual report)\n"));
}

TEST(DFParaInfo, AFiledCopyTakesTheTextUpToItsFirstZeroAndAKnownKeyKeepsItsRecord) {
  DFParaInfo para;
  para.id = {1, 2, 3};
  // The explicit length of 7 keeps the zero inside the string; built from the literal alone it
  // would end after "Page".
  para.text = std::u16string(u"Page\0 7", 7);
  DFParaInfoMap paras;
  const auto filed = paras.InsertUnique(para);
  EXPECT_EQ(filed->text, u"Page");
  EXPECT_EQ(para.text.size(), 7u);

  // The id is unchanged, so the map returns the record it already holds and drops the new text.
  para.text = u"Other";
  EXPECT_EQ(paras.InsertUnique(para), filed);
  EXPECT_EQ(filed->text, u"Page");
}

TEST(FindCrossRefs, ReportsEachUnknownUrlByItsPlaceAmongAllLetters) {
  std::vector<_LS_LETTER> letters;
  for (const char16_t code : std::u16string_view(u"http://a.com\thttp://b.com\thttp://c.com\t")) {
    letters.push_back({.charCode = code});
  }
  // Each URL has 12 letters and a tab, so they start at 0, 13 and 26, and ranges exclude their
  // end. The search starts at 13, which skips the first URL, and this range covers the second.
  const _LS_COUNTRANGE known[] = {{13, 25}};
  std::vector<FoundCrossRef> found;
  EXPECT_EQ(FindCrossRefs(letters, known, found, 13), RECERR::Ok);
  ASSERT_EQ(found.size(), 1u);
  // Counted from the first letter, not from the start of the search, which would give 13 to 25.
  EXPECT_EQ(found[0].range, (_LS_COUNTRANGE{26, 38}));
  EXPECT_EQ(found[0].url, u"http://c.com");
}

// Gives a hint of one confidence, whose width tells the agent.
struct FixedAgent : CHintAgent {
  FixedAgent(double confidence, int32_t width) {
    hint.m_confidence = confidence;
    hint.m_pageSize.width = width;
  }
  // Inserts a copy of its hint, so one agent can answer repeatedly, and returns the number of
  // hints it added.
  unsigned ProcessMessage(HintType, LS_OBJID, CHintList& hints, CHintMan* context) override {
    lastContext = context;
    hints.insert(std::make_unique<CPageSizeMarginHint>(hint));
    return 1;
  }
  // Returns 1 if the type was new to the set and 0 if another agent had already entered it.
  unsigned GetMessageIds(std::set<HintType>& messages) const override {
    return messages.insert(HintType::PageSizeMargin).second;
  }

  CPageSizeMarginHint hint;
  CHintMan* lastContext = nullptr;
};

TEST(Hints, NestedManagersPassOnTheOuterContextAndTheLaterOfEqualHintsWins) {
  FixedAgent first(0.5, 1), second(0.5, 2), unsure(0.2, 3);
  CFormatterHintMan outer, inner;
  inner.AddAgent(&second);
  inner.AddAgent(&unsure);
  outer.AddAgent(&first);
  // A manager added to itself must not dispatch to itself without end. The count of 3 below shows
  // that each of the three fixed agents answers once.
  outer.AddAgent(&outer);
  outer.AddAgent(&inner);

  CHintList hints;
  EXPECT_EQ(outer.Dispatch(HintType::Style, {1, 1, 1}, hints), 0u);
  EXPECT_EQ(outer.Dispatch(HintType::PageSizeMargin, {1, 1, 1}, hints), 3u);
  // Widths 1 and 2 tie at a confidence of 0.5. The agent of width 2 is reached later, through
  // inner, and wins.
  EXPECT_EQ(BestHint<CPageSizeMarginHint>(hints)->m_pageSize.width, 2);
  EXPECT_EQ(second.lastContext, &outer);
  EXPECT_FALSE(outer.OnPageChanged({1, 1, 1}));
}

// A page run works on its tree without a lock while a document formatter on another thread looks pages up. Lent to that
// thread, the run's nodes would be counted from two threads at once, and the counts would go wrong.
TEST(CountedStorages, ALookupFindsOnlyTheNodesOfItsOwnThread) {
  struct Storages : CNupaStorages {};
  Storages storages;
  constexpr LS_OBJID kPage{7, 1, 1};
  const ScopedNodeOwner nodes;
  NupaStorage run;
  const Ref<NupaPageHeader> header = MakeNode<NupaPageHeader>();
  run.RegisterNode(kPage, header);
  storages.AddStorage(&run);

  std::atomic<bool> started = false, done = false;
  std::atomic<int> lent = 0;
  // Setting started inside the thread lets the main thread wait until lookups are really running
  // before it begins to register nodes.
  std::jthread lookups([&] {
    for (started = true; !done;) {
      if (const NupaNodePtr found = storages.FindNode(kPage)) ++lent;
    }
  });
  while (!started) std::this_thread::yield();
  constexpr uint32_t kOtherIds = 1000;
  // The ids repeat after 1000 rounds, so each is registered 1000 times. Registering an id again
  // must give back the count of the node it replaces.
  for (uint32_t round = 0; round < 1000000; ++round) run.RegisterNode({7, 2, round % kOtherIds}, header);
  done = true;
  lookups.join();

  EXPECT_EQ(lent, 0);
  // The 2 are the local header and the registration under kPage; the other 1000 are one for each
  // id. A count changed from both threads would miss this sum.
  EXPECT_EQ(header->RefCount(), 2 + kOtherIds);  // ours and the run's registrations
  EXPECT_EQ(storages.FindNode(kPage), NupaNodePtr(header));
  EXPECT_TRUE(storages.ReleaseStorage(&run));
  EXPECT_FALSE(storages.ReleaseStorage(&run));
  EXPECT_EQ(storages.FindNode(kPage), nullptr);
}

TEST(CountedStorages, ALookupAsksTheStoragesInTheOrderOfTheirAddresses) {
  struct Storages : CNupaStorages {};
  Storages storages;
  constexpr LS_OBJID kPage{7, 1, 1};
  const ScopedNodeOwner nodes;
  NupaStorage runs[2];
  const Ref<NupaPageHeader> headers[] = {MakeNode<NupaPageHeader>(), MakeNode<NupaPageHeader>()};
  // Array elements lie at rising addresses, so adding them backwards tells address order from
  // order of arrival, which would find headers[1].
  for (const int run : {1, 0}) {
    runs[run].RegisterNode(kPage, headers[run]);
    storages.AddStorage(&runs[run]);
  }
  EXPECT_EQ(storages.FindNode(kPage), NupaNodePtr(headers[0]));
  // The runs are destroyed before storages, which was declared earlier, so they are taken off the
  // list while they still exist.
  for (NupaStorage& run : runs) EXPECT_TRUE(storages.ReleaseStorage(&run));
}

}  // namespace
