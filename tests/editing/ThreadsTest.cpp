// Threads that each format, search and edit a document of their own share nothing but the library, with its default
// settings. Run under ThreadSanitizer, this shows that they do not race.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "EditSession.h"
#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "morvat/PageFormatter.h"
#include "store/StorePage.h"

namespace {

using testing::IsEmpty;

constexpr int kThreads = 4;
constexpr int kRounds = 3;
constexpr int kPages = 3;
constexpr int kSid = 0;

// Each page holds "river" once, in the left column, and "Tea" once, in the table; the search below
// counts on both words being there.
PageBuilder MixedPage(uint32_t seed) {
  PageBuilder page;
  page.Seed(seed);
  page.Label({1440, 1000}, "Harbour News", kTitle);
  page.Columns({1440, 2000, 10800, 9000}, {"Left river", "Right garden"});
  page.Rule({1440, 9300}, {10800, 9300});
  page.Table({1440, 9600, 10800, 11000}, {{"Name", "Price"}, {"Tea", "2.50"}, {"Bread", "1.20"}});
  page.Text({1440, 11400, 10800, 14000}, "Closing words", kBody.Color(0x0000FF));
  return page;
}

// A client of the document's manager that runs commands and keeps no notifications.
class Editor : public QMVSendNotification {
 public:
  explicit Editor(LS_OBJID storage)
      : m_storage(storage),
        m_manager(*QMVFormatterMgr::GetFormatterMgr(storage)),
        m_id(m_manager.RegisterClient(this)) {}
  // The client is unregistered first, while the manager is still held; m_manager is only a
  // reference and must not be used after the release.
  ~Editor() override {
    m_manager.UnRegisterClient(m_id);
    QMVFormatterMgr::ReleaseFormatterMgr(m_storage);
  }

  bool Send(const QMVMessageList&) override { return true; }

  // The first result code of the command.
  RECERR Run(const QMVMessage& command) {
    QMVMessageList results;
    m_manager.DoCommand(m_id, QMVMessageList{command}, results);
    // One command must give exactly one result message; none, or several, counts as a failure.
    if (results.size() != 1) return RECERR::GeneralError;
    const RECERR* code = results[0].m_attrs.Find<QMVErrorCodeMsgAttr>(0);
    // A result without an error code attribute counts as success.
    return code != nullptr ? *code : RECERR::Ok;
  }

 private:
  LS_OBJID m_storage;
  QMVFormatterMgr& m_manager;
  // Declared after m_manager, because the constructor registers through that reference to get the
  // id.
  unsigned m_id;
};

void FormatSearchAndEdit(int thread) {
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(StrFormat("thread %d, round %d", thread, round));
    const LS_OBJID storage = L_NewDorvuStorage();
    const LS_OBJID document = L_SAddNewLogicalDocument(storage);
    {
      const UniquePageFormatter formatter(PageFormatter::Create());
      for (int i = 0; i < kPages; ++i) {
        // The seed differs for each page of the run: thread 2, round 1, page 2 gives 212. This
        // holds while there are at most ten rounds and ten pages.
        CPage input = MixedPage(static_cast<uint32_t>(thread * 100 + round * 10 + i)).Build();
        const LS_OBJID page = L_DDAddPage(document, u"");
        L_PGClosePage(page);
        ASSERT_EQ(ResultValue(formatter->FormatRecognizedPage(&input, page)), ResultValue(RECERR::Ok));
        EXPECT_THAT(WordDifferences(input, FormattedPage(page)), IsEmpty());
      }
    }
    EXPECT_EQ(DocFormatter(kSid, storage, nullptr, nullptr), RECERR::Ok);

    // The null entry closes the list of patterns.
    const char16_t* patterns[] = {u"Tea", u"river", nullptr};
    RECFT* search = nullptr;
    _FoundText hit;
    int hits = 0;
    RECERR result = DFFindTextFirst(storage, 0, 0, patterns, FindWholeWord, 10, &search, &hit, false);
    for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, false)) {
      ++hits;
      // Redacts in the middle of the search, on the first page only, so the search has to carry on
      // over a document that has just changed.
      if (hit.pageIndex == 0) EXPECT_EQ(DFRedactText(search, &hit), RECERR::Ok);
    }
    // Any other code means that the loop stopped on an error and not at the end of the hits.
    EXPECT_EQ(result, RECERR::NoMoreHits);
    EXPECT_EQ(DFFindTextClose(search), RECERR::Ok);
    // Two words on each of three pages make at least six hits.
    EXPECT_GE(hits, 2 * kPages);

    {
      // The second page, whose hits the loop above left unredacted.
      const LS_OBJID page = from_store::Pages(storage).at(1);
      // The inner block ends the editor's life, and with it its hold on the manager, before the
      // storage is closed.
      Editor editor(storage);
      EXPECT_EQ(editor.Run(Command(MI_LoadPage, page)), RECERR::Ok);
      const LS_OBJID paragraph = from_store::ReadParagraphs(page).at(1).id;
      EXPECT_EQ(editor.Run(Command(MI_RedactTextRegion, paragraph).Int(0).Int(4)), RECERR::Ok);
      EXPECT_EQ(editor.Run(Command(MI_Undo)), RECERR::Ok);
      EXPECT_EQ(editor.Run(Command(MI_Redo)), RECERR::Ok);
    }
    L_CloseDorvuStorage(storage);
  }
}

TEST(Threads, FormatSearchAndEditTheirOwnDocumentsAtOnce) {
  InitFormatter();
  {
    // The jthread destructors join at the end of this block, so QuitFormatter runs only after each
    // thread has finished with the library.
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) threads.emplace_back(FormatSearchAndEdit, thread);
  }
  QuitFormatter();
}

}  // namespace
