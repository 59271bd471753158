/*
 * Shares one counted manager per document and lets its clients run commands and pass modifications
 * to each other. Calls on a manager open an Entry, which holds its recursive lock, so they may
 * nest on one thread. Between StartCommand and EndCommand, m_commandClient holds the id of the
 * client whose command is open and keeps DoCommand from starting another. The processor that the
 * factory supplied at construction executes the commands.
 */
#include "morvat/QMVFormatterMgr.h"

#include <atomic>
#include <utility>

#include "Util/TraceLog.h"
#include "dibrel/Log.h"
#include "manager/QMVCommandProcessor.h"

namespace {

// The count covers the GetFormatterMgr calls not yet released and any FollowOutsideChange under
// way. At 0 the entry goes, and the manager with it.
struct SharedManager {
  std::unique_ptr<QMVFormatterMgr> manager;
  int references = 0;
};

// The lock guards the map and the counts, not what goes on inside a manager.
struct ManagerTable {
  QMVCriticalSection lock;
  std::map<LS_OBJID, SharedManager> byDocument;
};

// Never destroyed: a manager that a host has not released may outlive its clients and the store.
ManagerTable& Managers() {
  static auto* const table = new ManagerTable;
  return *table;
}

std::atomic<CommandProcessorFactory> g_processorFactory = nullptr;

}  // namespace

CommandProcessorFactory SetCommandProcessorFactory(CommandProcessorFactory factory) {
  return g_processorFactory.exchange(factory);
}

// Holds the manager's lock for one call. The outermost entry of a thread runs the deferred work after leaving it.
class QMVFormatterMgr::Entry {
 public:
  explicit Entry(QMVFormatterMgr& manager) : m_manager(manager), m_lock(manager.m_lock) { ++m_manager.m_entryDepth; }

  ~Entry() {
    if (--m_manager.m_entryDepth > 0) return;
    // Taken out while the lock is still held, then run without it. The work may enter the manager
    // again: the depth is 0 by now, so that entry is an outermost one and runs whatever it defers
    // itself.
    const auto deferredWork = std::exchange(m_manager.m_deferredWork, {});
    m_lock.unlock();
    for (const std::function<void()>& work : deferredWork) {
      try {
        work();
      } catch (...) {
        // As with a client's Send, the failure is not the caller's.
      }
    }
  }

 private:
  QMVFormatterMgr& m_manager;
  std::unique_lock<tagCRITICAL_SECTION> m_lock;
};

// Each non-null result needs one ReleaseFormatterMgr; a null result took no reference. Two calls
// for a document return the same manager with a count of 2, and the second release deletes it.
QMVFormatterMgr* QMVFormatterMgr::GetFormatterMgr(LS_OBJID document) {
  ManagerTable& table = Managers();
  const QMVCriticalSectionMgr guard(table.lock);
  try {
    if (table.byDocument.empty()) DibrelCreateModule(static_cast<int>(TraceModule::Manager));
    if (!table.byDocument.contains(document)) {
      // The manager is built before the entry is added, so a constructor that throws leaves no
      // entry without a manager behind.
      table.byDocument.emplace(document, SharedManager{std::make_unique<QMVFormatterMgr>(document)});
    }
  } catch (...) {
    return nullptr;
  }
  SharedManager& shared = table.byDocument.at(document);
  ++shared.references;
  return shared.manager.get();
}

void QMVFormatterMgr::ReleaseFormatterMgr(LS_OBJID document) {
  ManagerTable& table = Managers();
  const QMVCriticalSectionMgr guard(table.lock);
  const auto entry = table.byDocument.find(document);
  if (entry != table.byDocument.end() && --entry->second.references == 0) table.byDocument.erase(entry);
}

void QMVFormatterMgr::FollowOutsideChange(LS_OBJID document, LS_OBJID page) {
  QMVFormatterMgr* manager = nullptr;
  {
    ManagerTable& table = Managers();
    const QMVCriticalSectionMgr guard(table.lock);
    const auto found = table.byDocument.find(document);
    if (found == table.byDocument.end()) return;
    // Held while the table's lock is not: the manager's own lock is never taken under the table's.
    ++found->second.references;
    manager = found->second.manager.get();
  }
  {
    // This block ends before the release below, which may delete the manager and with it the lock
    // that the entry holds. Work deferred by the processor also runs while the reference still
    // counts.
    const Entry entry(*manager);
    if (manager->m_processor) manager->m_processor->FollowOutsideChange(page);
  }
  ReleaseFormatterMgr(document);
}

QMVFormatterMgr::QMVFormatterMgr(LS_OBJID document) : m_clients(this) {
  // Read once into a local, so a factory exchanged on another thread cannot come between the test
  // and the call.
  if (const CommandProcessorFactory factory = g_processorFactory) {
    m_processor = factory();
    m_processor->Attach(document, this);
  } else {
    RegisterClient(nullptr);  // keeps the processor's id from the hosts
  }
}

QMVFormatterMgr::~QMVFormatterMgr() = default;

// Leaves `results` untouched for an unknown client or while a command is open. The lock alone
// would not stop a client that calls this from its Send on the same thread; m_commandClient does.
void QMVFormatterMgr::DoCommand(unsigned id, const QMVMessageList& commands, QMVMessageList& results) {
  const Entry entry(*this);
  // The shared pointer keeps the client alive to the end of the call, even if it unregisters
  // during its own command.
  const std::shared_ptr<QMVRegisteredClient> client = m_clients.Get(id);
  if (!client || m_commandClient != kNoClient) return;

  m_pendingCommand = client;
  client->command.NewCommand(commands);
  ProcessCommand(&client->command, this);
  client->command.GetResult(results);
  client->command.EndCommand(false);
}

bool QMVFormatterMgr::CanProcessCommand(unsigned /*id*/, const QMVMessageList& /*commands*/) {
  const Entry entry(*this);
  return m_commandClient == kNoClient;
}

// The command stays open after the return: until it is ended, CanProcessCommand answers false and
// DoCommand does nothing.
void QMVFormatterMgr::BeginModification(unsigned id, const QMVMessageList& commands) {
  const Entry entry(*this);
  if (const auto client = m_clients.Get(id)) client->command.NewCommand(commands);
}

void QMVFormatterMgr::EndModification(unsigned id, const QMVMessageList& /*unused*/) {
  const Entry entry(*this);
  if (const auto client = m_clients.Get(id)) client->command.EndCommand(false);
}

void QMVFormatterMgr::StartCommand(unsigned id) {
  const Entry entry(*this);
  m_commandClient = id;
}

void QMVFormatterMgr::EndCommand(unsigned /*id*/, bool /*toAll*/) {
  const Entry entry(*this);
  m_commandClient = kNoClient;
}

void QMVFormatterMgr::SendNotification(unsigned sender, const QMVMessage& message) {
  SendNotification(sender, QMVMessageList{message});
}

void QMVFormatterMgr::SendNotification(unsigned sender, const QMVMessageList& messages) {
  const Entry entry(*this);
  m_clients.SendNotification(sender, messages);
}

void QMVFormatterMgr::NewModification(unsigned sender, const QMVMessage& modification) {
  NewModification(sender, QMVMessageList{modification});
}

void QMVFormatterMgr::NewModification(unsigned sender, const QMVMessageList& modifications) {
  const Entry entry(*this);
  if (!m_clients.Get(sender)) return;
  // Queued before the notification, so a client that fetches its list from within Send already
  // finds these modifications there.
  m_clients.AddModifications(sender, modifications);
  m_clients.SendNotification(sender, modifications);
}

void QMVFormatterMgr::GetModificationList(unsigned id, QMVMessageList& modifications) {
  const Entry entry(*this);
  // Hands the pending list over and leaves it empty, so each modification is fetched once. For an
  // unknown id the argument keeps its content.
  if (const auto client = m_clients.Get(id)) modifications = std::exchange(client->pendingModifications, {});
}

void QMVFormatterMgr::RunWhenUnlocked(std::function<void()> work) {
  // With no other entry open, this one is the outermost, and the work runs as soon as the call
  // ends.
  const Entry entry(*this);
  m_deferredWork.push_back(std::move(work));
}

void QMVFormatterMgr::ProcessCommand(QMVCommand* command, QMVFormatterMgr* manager) {
  const Entry entry(*manager);
  if (manager->m_processor) manager->m_processor->ProcessCommand(command);
}

unsigned QMVFormatterMgr::ProcessThreadCommand(void* manager) {
  auto& self = *static_cast<QMVFormatterMgr*>(manager);
  const Entry entry(self);
  // Clearing the reference as it is taken makes a pending command run at most once from here. It
  // is weak, so nothing runs if the client has gone.
  if (const auto client = std::exchange(self.m_pendingCommand, {}).lock()) {
    ProcessCommand(&client->command, &self);
    client->command.EndCommand(false);
  }
  return 0;
}
