// The objects of one storage, by id. Ids are handed out in turn, page by page, so most objects are kept in a vector
// for each page, at their local id: finding one is an index, not a search. An id far beyond the others of its page
// (one that a file brings, or a new one on a page that lost most of its objects) is kept aside instead, so that no
// id makes a vector outgrow the objects that it holds.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "dorvu/core/Record.h"

namespace dorvu {

class ObjectTable {
 public:
  // Inline: every store call makes one.
  Object* Find(LS_OBJID id) const {
    if (id.pageId < m_pages.size()) {
      const std::vector<std::unique_ptr<Object>>& objects = m_pages[id.pageId].byLocalId;
      if (id.localId < objects.size() && objects[id.localId]) return objects[id.localId].get();
    }
    return m_aside.empty() ? nullptr : FindAside(id);
  }
  // Null if the id is taken.
  Object* Add(std::unique_ptr<Object> object);
  // Destroys the object.
  void Remove(LS_OBJID id);

 private:
  struct Page {
    std::vector<std::unique_ptr<Object>> byLocalId;
    size_t count = 0;  // of the objects in the vector
  };

  Object* FindAside(LS_OBJID id) const;
  // The place in a vector for the id, or null where it has none.
  std::unique_ptr<Object>* InVector(LS_OBJID id);
  std::unique_ptr<Object>& NewPlace(LS_OBJID id);

  std::vector<Page> m_pages;  // by page id
  std::unordered_map<LS_OBJID, std::unique_ptr<Object>> m_aside;
};

}  // namespace dorvu
