// The message hub of one document. Clients register with it, have it run editing commands one at a time, and tell each
// other what they have changed. All operations are safe to call from several threads; those that take the id of a
// client do nothing when it is not registered.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "dibrel/Api.h"
#include "morvat/QMVCommand.h"
#include "morvat/QMVCriticalSection.h"
#include "morvat/QMVMessage.h"
#include "morvat/QMVSendNotification.h"

class QMVCommandProcessor;

class MORVAT_API QMVFormatterMgr {
 public:
  // No client has this id, so what it sends reaches every client.
  static constexpr unsigned kNoClient = 0;

  struct QMVRegisteredClient {
    explicit QMVRegisteredClient(QMVFormatterMgr* manager) : command(manager) {}

    QMVSendNotification* receiver = nullptr;  // not owned
    QMVMessageList pendingModifications;
    QMVCommand command;
  };

  // The clients in the order of their registration. A record is shared, so that it outlives a call during which its
  // client unregisters.
  class MORVAT_API QMVRegisteredClientMap {
   public:
    explicit QMVRegisteredClientMap(QMVFormatterMgr* manager = nullptr) : m_manager(manager) {}

    void SetFormatterMgr(QMVFormatterMgr* manager) { m_manager = manager; }
    unsigned Register(QMVSendNotification* receiver);
    void UnRegister(unsigned id);
    std::shared_ptr<QMVRegisteredClient> Get(unsigned id) const;

    void SendNotification(unsigned sender, const QMVMessageList& messages);
    void AddModifications(unsigned sender, const QMVMessageList& modifications);

   private:
    void ForEachOtherClient(unsigned sender, const std::function<void(QMVRegisteredClient&)>& visit);

    std::map<unsigned, std::shared_ptr<QMVRegisteredClient>> m_clients;  // ids rise and are never reused
    QMVFormatterMgr* m_manager;
    unsigned m_nextId = 1;
    mutable QMVCriticalSection m_lock;
  };

  // The document's one manager, made on first use; null when it cannot be made. Match every call with a release.
  static QMVFormatterMgr* GetFormatterMgr(LS_OBJID document);
  static void ReleaseFormatterMgr(LS_OBJID document);
  // For the library's own calls that write a page of the document outside any client (the null id: any page): the
  // command processor, when the document has a manager, loads that page afresh before it edits it again. Makes no
  // manager.
  static void FollowOutsideChange(LS_OBJID document, LS_OBJID page);

  explicit QMVFormatterMgr(LS_OBJID document);
  QMVFormatterMgr(const QMVFormatterMgr&) = delete;
  ~QMVFormatterMgr();

  // Returns the client's id. Id 1 is the manager's own command processor. Once UnRegisterClient has returned, the
  // receiver is not called again.
  unsigned RegisterClient(QMVSendNotification* receiver) { return m_clients.Register(receiver); }
  void UnRegisterClient(unsigned id) { m_clients.UnRegister(id); }

  // Runs the commands between MI_StartCommand and MI_EndCommand to the other clients. While another command is open it
  // does nothing and leaves `results` as they are.
  void DoCommand(unsigned id, const QMVMessageList& commands, QMVMessageList& results);
  bool CanProcessCommand(unsigned id, const QMVMessageList& commands);

  // Opens and closes a command that the client carries out itself.
  void BeginModification(unsigned id, const QMVMessageList& commands = {});
  void EndModification(unsigned id, const QMVMessageList& unused = {});

  // Make the manager busy or idle without telling anybody.
  void StartCommand(unsigned id);
  void EndCommand(unsigned id, bool toAll);

  // To every client but the sender.
  void SendNotification(unsigned sender, const QMVMessage& message);
  void SendNotification(unsigned sender, const QMVMessageList& messages);
  // Also queues the messages for those clients, each by its page filter.
  void NewModification(unsigned sender, const QMVMessage& modification);
  void NewModification(unsigned sender, const QMVMessageList& modifications);
  // Hands over the client's queue and empties it.
  void GetModificationList(unsigned id, QMVMessageList& modifications);

  // For a receiver whose work needs locks of its own. The work runs on this thread as soon as it has left the manager's
  // outermost call, before that returns to its caller; at once when the thread is not inside the manager. By then the
  // client may have been unregistered. What the work throws is dropped.
  void RunWhenUnlocked(std::function<void()> work);

  static void ProcessCommand(QMVCommand* command, QMVFormatterMgr* manager);
  // A thread routine, given a manager: runs and ends the command that DoCommand began last, at most once. Returns 0.
  static unsigned ProcessThreadCommand(void* manager);

  void do_memory_check() {}

 private:
  class Entry;

  QMVRegisteredClientMap m_clients;

  // Taken before the lock of m_clients. It guards what follows, and the clients' records.
  QMVCriticalSection m_lock;
  int m_entryDepth = 0;
  std::vector<std::function<void()>> m_deferredWork;
  unsigned m_commandClient = kNoClient;
  std::weak_ptr<QMVRegisteredClient> m_pendingCommand;
  std::unique_ptr<QMVCommandProcessor> m_processor;  // last: it unregisters as it ends
};
