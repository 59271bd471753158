/*
 * Marks a client's command as begun or ended in the manager and announces either step, naming the
 * object of the command's first message if it has one.
 */
#include "morvat/QMVCommand.h"

#include "morvat/QMVFormatterMgr.h"

void QMVCommand::NewCommand(const QMVMessageList& commands) {
  // Comes before the notification, so that a client reacting to it already finds the manager
  // taken.
  m_manager->StartCommand(m_clientId);
  m_commands = commands;
  m_modifications.clear();
  m_results.clear();
  m_manager->SendNotification(m_clientId, Announcement(MI_StartCommand));
}

void QMVCommand::EndCommand(bool toAll) {
  m_manager->EndCommand(m_clientId, toAll);
  m_manager->SendNotification(toAll ? QMVFormatterMgr::kNoClient : m_clientId, Announcement(MI_EndCommand));
}

QMVMessage QMVCommand::Announcement(QMVMessageId id) const {
  if (m_commands.empty()) return QMVMessage(MT_Notification, id);
  return QMVMessage(MT_Notification, id, m_commands[0].GetObjId(), m_commands[0].GetObjType());
}
