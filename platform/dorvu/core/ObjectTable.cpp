#include "dorvu/core/ObjectTable.h"

namespace dorvu {
namespace {

// A page's vector grows to an id only while it stays within twice the objects in it, and this many more.
constexpr size_t kSpareIds = 64;

}  // namespace

Object* ObjectTable::FindAside(LS_OBJID id) const {
  const auto found = m_aside.find(id);
  return found == m_aside.end() ? nullptr : found->second.get();
}

Object* ObjectTable::Add(std::unique_ptr<Object> object) {
  const LS_OBJID id = object->id;
  if (Find(id)) return nullptr;
  std::unique_ptr<Object>& place = NewPlace(id);
  place = std::move(object);
  return place.get();
}

void ObjectTable::Remove(LS_OBJID id) {
  if (std::unique_ptr<Object>* place = InVector(id); place && *place) {
    place->reset();
    --m_pages[id.pageId].count;
  } else {
    m_aside.erase(id);
  }
}

std::unique_ptr<Object>* ObjectTable::InVector(LS_OBJID id) {
  if (id.pageId >= m_pages.size()) return nullptr;
  std::vector<std::unique_ptr<Object>>& objects = m_pages[id.pageId].byLocalId;
  return id.localId < objects.size() ? &objects[id.localId] : nullptr;
}

std::unique_ptr<Object>& ObjectTable::NewPlace(LS_OBJID id) {
  // Page ids are 16 bits, so that even the last one makes the vector of pages no larger than 2 MB.
  if (id.pageId >= m_pages.size()) m_pages.resize(id.pageId + 1);
  Page& page = m_pages[id.pageId];
  if (id.localId >= page.byLocalId.size() && id.localId < 2 * page.count + kSpareIds) {
    page.byLocalId.resize(id.localId + 1);
  }
  if (std::unique_ptr<Object>* place = InVector(id)) {
    ++page.count;
    return *place;
  }
  return m_aside[id];
}

}  // namespace dorvu
