// A document formatter's ear at the document's manager. It notes which objects other clients have changed, and has a
// changed page formatted again as soon as they close it.
//
// The formatter calls the manager under its own lock, so its lock must not be taken under the manager's. Messages are
// therefore handled only once the sender has left the manager, and only for a formatter that is in the registry then.
#pragma once

#include <set>

#include "morvat/QMVSendNotification.h"

class CDocFormatter;
class QMVFormatterMgr;

class CNotification final : public QMVFilteredSendNotification {
 public:
  // Registered for as long as it lives.
  CNotification(QMVFormatterMgr& manager, LS_OBJID storageId);
  CNotification(const CNotification&) = delete;
  ~CNotification() override;

  unsigned ClientId() const { return m_clientId; }
  bool SendToClient(const QMVMessageList& messages) override;

  // Under the formatter's lock.
  std::set<LS_OBJID> GetModifiedPages() const;
  void ForgetModifications() { m_modifiedObjects.clear(); }
  // A change that did not pass the manager, as a host's redaction: the next call takes the page up as one an editor
  // changed.
  void NoteModifiedPage(LS_OBJID pageId) { m_modifiedObjects.insert(pageId); }

 private:
  static void Deliver(LS_OBJID storageId, uint64_t serial, const QMVMessageList& messages);
  void OnPageClosed(CDocFormatter& owner, LS_OBJID pageId);
  void OnModification(CDocFormatter& owner, const QMVMessage& message);

  QMVFormatterMgr& m_manager;
  const LS_OBJID m_storageId;
  const uint64_t m_serial;  // tells this client from that of any other formatter of the document
  std::set<LS_OBJID> m_modifiedObjects;
  const unsigned m_clientId;  // last: messages can arrive from the registration on
};
