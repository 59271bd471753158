/*
 * Copies, compares and orders messages, and thins out lists of them by object. The two Keep
 * methods note the objects concerned in a first pass and remove in a second, so what stays keeps
 * its order.
 */
#include "morvat/QMVMessage.h"

#include <set>
#include <stdexcept>
#include <tuple>

QMVMessage::QMVMessage(const QMVMessage& other) { *this = other; }

QMVMessage& QMVMessage::operator=(const QMVMessage& other) {
  m_attrs = other.m_attrs;
  m_type = other.m_type;
  m_id = other.m_id;
  m_objId = other.m_objId;
  m_objType = other.m_objType;
  return *this;
}

bool QMVMessage::operator==(const QMVMessage& other) const {
  return m_type == other.m_type && m_id == other.m_id && m_objType == other.m_objType;
}

bool QMVMessage::operator<(const QMVMessage& other) const {
  return std::tie(m_type, m_id, m_objId, m_objType) <
         std::tie(other.m_type, other.m_id, other.m_objId, other.m_objType);
}

void QMVMessageList::AddMessages(const QMVMessageList& other) {
  // Splicing in a finished copy lets a list be added to itself, and a copy that fails leaves this
  // one unchanged.
  m_messages.splice(m_messages.end(), std::list(other.m_messages));
}

// Only an empty list throws; an index past the end gives the first message, as index 5 does in a
// list of 3.
const QMVMessage& QMVMessageList::operator[](size_t index) const {
  if (empty()) throw std::out_of_range("QMVMessageList is empty");
  return *std::next(begin(), index < size() ? static_cast<ptrdiff_t>(index) : 0);
}

// Where an object has a message with this id, its messages with other ids go. Objects without one
// keep all theirs.
void QMVMessageList::KeepThisTypeFromSameId(QMVMessageId id) {
  std::set<LS_OBJID> objects;
  for (const QMVMessage& message : m_messages) {
    if (message.GetId() == id) objects.insert(message.GetObjId());
  }
  m_messages.remove_if(
      [&](const QMVMessage& message) { return message.GetId() != id && objects.contains(message.GetObjId()); });
}

// For messages with this id on objects A, B, A, the first goes and the other two stay. Comparing
// addresses works because list nodes do not move.
void QMVMessageList::KeepLastFromSameId(QMVMessageId id) {
  std::map<LS_OBJID, const QMVMessage*> last;
  for (const QMVMessage& message : m_messages) {
    if (message.GetId() == id) last[message.GetObjId()] = &message;
  }
  m_messages.remove_if(
      [&](const QMVMessage& message) { return message.GetId() == id && last.at(message.GetObjId()) != &message; });
}

void QMVMessageList::CreateIterMap(IterMap& positions) const {
  positions.clear();
  for (auto position = begin(); position != end(); ++position) positions.emplace(position->GetObjId(), position);
}
