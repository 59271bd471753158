// The record of a client's current command: its messages and its results. Each registered client has one.
#pragma once

#include "dibrel/Api.h"
#include "morvat/QMVMessage.h"

class QMVFormatterMgr;

class MORVAT_API QMVCommand {
 public:
  explicit QMVCommand(QMVFormatterMgr* manager) : m_manager(manager) {}

  void SetClient(unsigned clientId) { m_clientId = clientId; }
  unsigned GetClient() const { return m_clientId; }

  // Makes the manager busy and sends MI_StartCommand to the other clients.
  void NewCommand(const QMVMessageList& commands);
  // Makes it idle and sends MI_EndCommand, with `toAll` also to this client. The results stay until the next command.
  void EndCommand(bool toAll);

  const QMVMessageList& GetCommands() const { return m_commands; }
  void GetResult(QMVMessageList& results) const { results = m_results; }
  void AddResult(const QMVMessage& message) { m_results.push_back(message); }

  void Dump(IObjDump* dump) const;

 private:
  // About the object of the command's first message.
  QMVMessage Announcement(QMVMessageId id) const;

  QMVMessageList m_commands;
  QMVMessageList m_modifications;
  unsigned m_clientId = 0;
  QMVMessageList m_results;
  QMVFormatterMgr* m_manager;
};
