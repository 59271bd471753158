#include "DFormat/hints/CHintMan.h"

void CHintMan::AddAgent(CHintAgent* agent) {
  if (agent == this) return;
  std::set<HintType> messages;
  agent->GetMessageIds(messages);
  for (const HintType message : messages) {
    m_agents.emplace(message, agent);
    m_messageIds.insert(message);
  }
}

unsigned CHintMan::Dispatch(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context) {
  unsigned added = 0;
  for (auto [entry, end] = m_agents.equal_range(message); entry != end; ++entry) {
    added += entry->second->ProcessMessage(message, page, hints, context ? context : this);
  }
  return added;
}

unsigned CHintMan::GetMessageIds(std::set<HintType>& messages) const {
  messages.insert(m_messageIds.begin(), m_messageIds.end());
  return static_cast<unsigned>(m_messageIds.size());
}
