/*
 * Drives one manager with three clients and checks who hears of a command or a change, what is
 * queued for whom, and that clients which throw, leave or call from another thread do not stop the
 * others. A command goes from Run through DoCommand to the processor that the installed factory
 * made, whose echo comes back as the result list, so one entry in it shows that the command ran.
 * The other clients are told through Send, where a test can hook in with onSend.
 */
#include <future>
#include <thread>

#include "manager/QMVCommandProcessor.h"
#include "morvat/QMVFormatterMgr.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr LS_OBJID kDocument{900, 0, 1};

QMVMessage ChangeOnPage(uint16_t page) { return QMVMessage(MT_Modification, MI_ModifyObject, {900, page, 7}); }
QMVMessageList Undo() { return {QMVMessage(MT_Command, MI_Undo, {900, 3, 9}, L_OT_LAREA)}; }

// Answers a command with its own messages.
class EchoProcessor : public QMVCommandProcessor {
 public:
  static inline int s_commandsRun = 0;

  ~EchoProcessor() override { m_manager->UnRegisterClient(m_id); }

  void Attach(LS_OBJID, QMVFormatterMgr* manager) override {
    m_manager = manager;
    m_id = manager->RegisterClient(this);
  }
  void ProcessCommand(QMVCommand* command) override {
    ++s_commandsRun;
    for (const QMVMessage& message : command->GetCommands()) command->AddResult(message);
  }
  bool Send(const QMVMessageList&) override { return true; }

 private:
  QMVFormatterMgr* m_manager = nullptr;
  unsigned m_id = 0;
};

struct Client : QMVSendNotification {
  explicit Client(QMVFormatterMgr& manager) : manager(manager), id(manager.RegisterClient(this)) {}
  ~Client() override { manager.UnRegisterClient(id); }

  bool Send(const QMVMessageList& messages) override {
    // Recorded before the hook runs, so a message whose hook throws or unregisters clients still
    // counts as received.
    received.AddMessages(messages);
    if (onSend) onSend();
    return true;
  }
  LS_OBJID GetObjIdFilter() const override {
    if (filterThrows) throw RECERR::GeneralError;
    return filter;
  }

  std::vector<QMVMessageId> ReceivedIds() const {
    std::vector<QMVMessageId> ids;
    for (const QMVMessage& message : received) ids.push_back(message.GetId());
    return ids;
  }

  std::vector<int> TakeQueuedPages() {
    QMVMessageList queue;
    manager.GetModificationList(id, queue);
    std::vector<int> pages;
    for (const QMVMessage& message : queue) pages.push_back(message.GetObjId().pageId);
    return pages;
  }

  QMVMessageList Run(const QMVMessageList& commands) {
    QMVMessageList results;
    manager.DoCommand(id, commands, results);
    return results;
  }

  QMVFormatterMgr& manager;
  QMVMessageList received;
  LS_OBJID filter;
  bool filterThrows = false;
  std::function<void()> onSend;
  // Declared last, so that the other members exist before the manager learns of this client.
  const unsigned id;
};

class FormatterMgr : public testing::Test {
 protected:
  FormatterMgr() { EchoProcessor::s_commandsRun = 0; }
  ~FormatterMgr() override { SetCommandProcessorFactory(realFactory); }

  // Must stand before manager, which needs the factory when it is built. The call returns the
  // factory it replaces, and the destructor puts that one back. The clients follow manager, so
  // they unregister while it still exists.
  const CommandProcessorFactory realFactory = SetCommandProcessorFactory(
      []() -> std::unique_ptr<QMVCommandProcessor> { return std::make_unique<EchoProcessor>(); });
  QMVFormatterMgr manager{kDocument};
  Client first{manager};
  Client second{manager};
  Client third{manager};
};

TEST_F(FormatterMgr, ADocumentsManagerLivesUntilItsLastReleaseAndNeverReusesAnId) {
  QMVFormatterMgr::ReleaseFormatterMgr(kDocument);
  // Two Gets need two Releases. The processor registers first, so the first client gets 2; it is
  // gone at the end of its statement, yet the next one gets 3. After the second Release a new
  // manager starts over and gives 2 again.
  QMVFormatterMgr* shared = QMVFormatterMgr::GetFormatterMgr(kDocument);
  EXPECT_EQ(QMVFormatterMgr::GetFormatterMgr(kDocument), shared);
  EXPECT_EQ(Client(*shared).id, 2u);
  QMVFormatterMgr::ReleaseFormatterMgr(kDocument);
  EXPECT_EQ(Client(*shared).id, 3u);
  QMVFormatterMgr::ReleaseFormatterMgr(kDocument);

  EXPECT_EQ(Client(*QMVFormatterMgr::GetFormatterMgr(kDocument)).id, 2u);
  QMVFormatterMgr::ReleaseFormatterMgr(kDocument);
}

TEST_F(FormatterMgr, AManagerThatCannotBeMadeIsNull) {
  SetCommandProcessorFactory([]() -> std::unique_ptr<QMVCommandProcessor> { throw RECERR::OutOfMemory; });
  EXPECT_EQ(QMVFormatterMgr::GetFormatterMgr(kDocument), nullptr);
}

TEST_F(FormatterMgr, TheOthersHearOfACommandAndItsClientGetsTheResults) {
  first.Run(Undo());
  EXPECT_EQ(first.Run(Undo()).size(), 1u);

  EXPECT_THAT(first.received, IsEmpty());
  EXPECT_THAT(second.ReceivedIds(), ElementsAre(MI_StartCommand, MI_EndCommand, MI_StartCommand, MI_EndCommand));
  for (const QMVMessage& message : second.received) {
    EXPECT_EQ(message.GetObjId(), Undo()[0].GetObjId());
    EXPECT_EQ(message.GetObjType(), L_OT_LAREA);
  }
}

TEST_F(FormatterMgr, AnOpenModificationBlocksCommands) {
  manager.BeginModification(second.id);
  // Two entries tell the cases apart: a blocked command leaves the list at 2, and one that runs
  // replaces it, giving 1 and not 3.
  QMVMessageList results{ChangeOnPage(1), ChangeOnPage(2)};
  manager.DoCommand(first.id, Undo(), results);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_FALSE(manager.CanProcessCommand(first.id, {}));

  manager.EndModification(second.id);
  manager.DoCommand(first.id, Undo(), results);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(FormatterMgr, ThePageFilterLimitsTheQueueButNotTheDelivery) {
  third.filter = {900, 5, 1};
  manager.NewModification(first.id, {ChangeOnPage(4), ChangeOnPage(4)});
  manager.NewModification(first.id, {ChangeOnPage(4), ChangeOnPage(5)});
  // 77 is no registered client, so this change reaches neither queue nor Send: of five changes,
  // second queues 4, 4, 4, 5 and third receives four.
  manager.NewModification(77, ChangeOnPage(5));

  EXPECT_THAT(first.TakeQueuedPages(), IsEmpty());
  EXPECT_THAT(second.TakeQueuedPages(), ElementsAre(4, 4, 4, 5));
  EXPECT_THAT(third.TakeQueuedPages(), ElementsAre(5));
  EXPECT_THAT(third.TakeQueuedPages(), IsEmpty());
  EXPECT_EQ(third.received.size(), 4u);
}

TEST_F(FormatterMgr, AThrowingClientStopsNobody) {
  second.onSend = [] { throw RECERR::GeneralError; };
  EXPECT_EQ(first.Run(Undo()).size(), 1u);
  EXPECT_THAT(third.ReceivedIds(), ElementsAre(MI_StartCommand, MI_EndCommand));
}

TEST_F(FormatterMgr, AClientWhoseFilterThrowsQueuesNothingAndStopsNobody) {
  second.filterThrows = true;
  EXPECT_NO_THROW(manager.NewModification(first.id, {ChangeOnPage(4), ChangeOnPage(5)}));

  EXPECT_THAT(second.TakeQueuedPages(), IsEmpty());
  EXPECT_THAT(third.TakeQueuedPages(), ElementsAre(4, 5));
  EXPECT_EQ(second.received.size(), 2u);
  EXPECT_EQ(third.received.size(), 2u);
}

TEST_F(FormatterMgr, ClientsMayBeUnregisteredInsideADelivery) {
  // Registered after the other three, so it shows that delivery goes on past clients removed in
  // the middle of it. Their destructors unregister the same ids a second time, which the manager
  // has to accept.
  Client last(manager);
  second.onSend = [&] {
    for (const Client* client : {&first, &second, &third}) manager.UnRegisterClient(client->id);
  };
  EXPECT_EQ(first.Run(Undo()).size(), 1u);

  EXPECT_THAT(second.ReceivedIds(), ElementsAre(MI_StartCommand));
  EXPECT_THAT(third.received, IsEmpty());
  EXPECT_THAT(last.ReceivedIds(), ElementsAre(MI_StartCommand, MI_EndCommand));
  EXPECT_TRUE(manager.CanProcessCommand(last.id, {}));
}

TEST_F(FormatterMgr, ThePendingCommandRunsOnceMoreUnlessItsClientHasLeft) {
  first.Run(Undo());
  // The first call runs the command again and sends only the end message; the second finds nothing
  // pending.
  QMVFormatterMgr::ProcessThreadCommand(&manager);
  QMVFormatterMgr::ProcessThreadCommand(&manager);
  EXPECT_EQ(EchoProcessor::s_commandsRun, 2);
  EXPECT_THAT(second.ReceivedIds(), ElementsAre(MI_StartCommand, MI_EndCommand, MI_EndCommand));

  // The temporary client is gone when this statement ends, so its pending command is dropped and
  // Run alone takes the count from 2 to 3.
  Client(manager).Run(Undo());
  QMVFormatterMgr::ProcessThreadCommand(&manager);
  EXPECT_EQ(EchoProcessor::s_commandsRun, 3);
}

TEST_F(FormatterMgr, DeferredWorkRunsUnlockedBeforeTheOutermostCallReturns) {
  // Kept outside the hook because the destructor of a future from std::async waits for its thread:
  // inside the deferred work it could hang the test instead of letting it fail.
  std::future<bool> otherThread;
  bool otherThreadGotIn = false;
  second.onSend = [&] {
    if (second.received.size() > 1) return;
    manager.RunWhenUnlocked([] { throw RECERR::GeneralError; });
    manager.RunWhenUnlocked([&] {
      otherThread = std::async(std::launch::async, [&] { return manager.CanProcessCommand(third.id, {}); });
      otherThreadGotIn = otherThread.wait_for(30s) == std::future_status::ready;
    });
  };
  first.Run(Undo());

  ASSERT_TRUE(otherThreadGotIn);
  EXPECT_TRUE(otherThread.get());
}

TEST_F(FormatterMgr, TwoThreadsOnOneDocumentNeitherRaceNorDeadlock) {
  constexpr size_t kRounds = 300;
  // One thread posts while it holds a lock that a listener needs in order to handle the other's messages.
  QMVCriticalSection listenerLock;
  size_t handled = 0;
  third.onSend = [&] {
    manager.RunWhenUnlocked([&] {
      // The poster calls the manager while it holds this lock. Taking it here with the manager
      // still locked would be the opposite order, and the two threads could wait for each other
      // for ever.
      const QMVCriticalSectionMgr guard(listenerLock);
      ++handled;
    });
  };
  std::jthread poster([&] {
    for (size_t round = 0; round < kRounds; ++round) {
      const QMVCriticalSectionMgr guard(listenerLock);
      manager.NewModification(second.id, ChangeOnPage(1));
      manager.UnRegisterClient(manager.RegisterClient(nullptr));
    }
  });
  for (size_t round = 0; round < kRounds; ++round) EXPECT_EQ(first.Run(Undo()).size(), 1u);
  poster.join();

  // Each round gives third a start and an end message from the command and one change from the
  // poster: 3 * 300 = 900. The join allows reading handled without the lock.
  EXPECT_EQ(handled, 3 * kRounds);
  EXPECT_EQ(first.TakeQueuedPages().size(), kRounds);
}

}  // namespace
