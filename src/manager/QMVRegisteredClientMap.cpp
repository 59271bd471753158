/*
 * Keeps a manager's clients by id and passes messages from one to the others, either at once
 * through Send or queued until they are fetched. Both ways go through ForEachOtherClient, which
 * leaves out the sender and clients without a receiver. An exception from one receiver ends only
 * its own turn.
 */
#include "Util/TraceLog.h"
#include "dorvu/Names.h"
#include "manager/MessageNames.h"
#include "morvat/QMVFormatterMgr.h"

namespace {

constexpr TraceLog kTrace(TraceModule::Manager, "manager/QMVFormatterMgr");
constexpr int kNotificationLevel = 1;

void TraceNotifications(const QMVMessageList& messages) {
  // Tested first, so that no names are looked up while the trace is off.
  if (!kTrace.IsOn(kNotificationLevel)) return;
  for (const QMVMessage& message : messages) {
    const LS_OBJID object = message.GetObjId();
    kTrace.Line(kNotificationLevel, "Notification: %s - %s (%d,%2d,%3d %s) \n", MessageTypeName(message.GetType()),
                MessageIdName(message.GetId()), object.sectionId, object.pageId, object.localId,
                L_GetObjTypeName(message.GetObjType()));
  }
}

}  // namespace

unsigned QMVFormatterMgr::QMVRegisteredClientMap::Register(QMVSendNotification* receiver) {
  const QMVCriticalSectionMgr guard(m_lock);
  // Ids count up and are not handed back by UnRegister. A null receiver takes one too.
  const unsigned id = m_nextId++;
  const auto client = std::make_shared<QMVRegisteredClient>(m_manager);
  client->receiver = receiver;
  client->command.SetClient(id);
  m_clients.emplace(id, client);
  return id;
}

void QMVFormatterMgr::QMVRegisteredClientMap::UnRegister(unsigned id) {
  const QMVCriticalSectionMgr guard(m_lock);
  // Drops only the map's reference: a client that a running call still holds lives until that call
  // lets go of it.
  m_clients.erase(id);
}

auto QMVFormatterMgr::QMVRegisteredClientMap::Get(unsigned id) const -> std::shared_ptr<QMVRegisteredClient> {
  const QMVCriticalSectionMgr guard(m_lock);
  const auto entry = m_clients.find(id);
  return entry == m_clients.end() ? nullptr : entry->second;
}

void QMVFormatterMgr::QMVRegisteredClientMap::SendNotification(unsigned sender, const QMVMessageList& messages) {
  TraceNotifications(messages);
  ForEachOtherClient(sender, [&](QMVRegisteredClient& client) {
    try {
      client.receiver->Send(messages);
    } catch (...) {
      // One client's failure concerns neither the sender nor the other clients.
    }
  });
}

void QMVFormatterMgr::QMVRegisteredClientMap::AddModifications(unsigned sender, const QMVMessageList& modifications) {
  if (modifications.empty()) return;
  ForEachOtherClient(sender, [&](QMVRegisteredClient& client) {
    LS_OBJID filter;
    try {
      filter = client.receiver->GetObjIdFilter();
    } catch (...) {
      return;  // as with Send: nothing is queued for this client, and the others and the sender go on
    }
    for (const QMVMessage& modification : modifications) {
      // Only the page counts here: a filter on page 3 lets through every change on page 3 and none
      // on page 4. A null filter takes them all.
      if (filter.IsNull() || filter.pageId == modification.GetObjId().pageId) {
        client.pendingModifications.push_back(modification);
      }
    }
  });
}

// A visit may register and unregister clients, so the walk goes on by id. Those that join meanwhile are left out.
void QMVFormatterMgr::QMVRegisteredClientMap::ForEachOtherClient(
    unsigned sender, const std::function<void(QMVRegisteredClient&)>& visit) {
  // Held through all the visits, so a Register or UnRegister on another thread waits until the
  // walk is over.
  const QMVCriticalSectionMgr guard(m_lock);
  const unsigned endId = m_nextId;
  for (auto entry = m_clients.begin(); entry != m_clients.end() && entry->first < endId;) {
    // A copy, not a reference: the visit may unregister this very client, and both its id and the
    // client are still needed afterwards.
    const auto [id, client] = *entry;
    if (id != sender && client->receiver) visit(*client);
    // Looks the next id up afresh, as the visit may have erased this entry. With clients 1, 2 and
    // 5, if the visit to 1 removes 1 and 2, the walk goes on at 5.
    entry = m_clients.upper_bound(id);
  }
}
