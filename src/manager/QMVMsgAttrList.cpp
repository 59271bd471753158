/*
 * Holds a message's attributes by id and owns them; copying a list clones each attribute, so the
 * two lists share none.
 */
#include "morvat/QMVMsgAttr.h"

QMVMsgAttrList::QMVMsgAttrList(const QMVMsgAttrList& other) { *this = other; }

QMVMsgAttrList& QMVMsgAttrList::operator=(const QMVMsgAttrList& other) {
  // Without this test, assigning a list to itself would clear the very attributes it is about to
  // clone.
  if (this == &other) return *this;
  Clear();
  for (const auto& [id, attr] : other.m_attrs) {
    if (attr) m_attrs.emplace(id, std::unique_ptr<QMVMsgAttr>(attr->clone()));
  }
  return *this;
}

QMVMsgAttr* QMVMsgAttrList::AddAttr(unsigned id, QMVMsgAttr* attr) {
  m_attrs.try_emplace(id, attr);
  return attr;
}

QMVMsgAttr* QMVMsgAttrList::AddAttr(QMVMsgAttr* attr) { return AddAttr(static_cast<unsigned>(size()), attr); }

// Null entries are passed over, and null is returned when no attribute has the type.
QMVMsgAttr* QMVMsgAttrList::GetAttr(QMVMsgAttrType type) const {
  for (const auto& [id, attr] : m_attrs) {
    if (attr && attr->GetType() == type) return attr.get();
  }
  return nullptr;
}

QMVMsgAttr* QMVMsgAttrList::GetAttr(unsigned id) const {
  const auto entry = m_attrs.find(id);
  return entry == m_attrs.end() ? nullptr : entry->second.get();
}
