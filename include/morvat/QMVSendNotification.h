// What a client of a formatter manager implements.
#pragma once

#include "dibrel/Api.h"
#include "morvat/QMVMessage.h"

// Both operations run under the manager's locks. They may call the manager again, also to unregister a client, but must
// not wait for another thread that calls it.
class MORVAT_API QMVSendNotification {
 public:
  virtual ~QMVSendNotification() = default;

  // Receives every notification and modification of the other clients. The result, and what it throws, is dropped.
  virtual bool Send(const QMVMessageList& messages) = 0;
  // An id on the one page whose modifications are to be queued for this client, or the null id for all pages. When it
  // throws, nothing is queued for this client, and the list is still delivered.
  virtual LS_OBJID GetObjIdFilter() const { return L_NULL_ID; }
};

// Hands every list to SendToClient. Its filter operations are accepted and have no effect.
class MORVAT_API QMVFilteredSendNotification : public QMVSendNotification {
 public:
  bool Send(const QMVMessageList& messages) override { return SendToClient(messages); }
  virtual bool SendToClient(const QMVMessageList& messages) = 0;

  void AddFilter(LS_OBJID) {}
  void AddFilter(QMVMessageId) {}
  void RemoveFilter(LS_OBJID) {}
  void RemoveFilter(QMVMessageId) {}
  void ClearAllFilter() {}
};
