// A logical document, its page list and its pages as objects. Each is released by destroying it, and is safe to use
// after what it stands for is gone: it is then empty, or fails.
#pragma once

#include <memory>

#include "dorvu/Types.h"

class DORVU_API DorvuPage {
 public:
  explicit DorvuPage(LS_OBJID id) : m_id(id) {}

  LS_OBJID Id() const { return m_id; }
  // The page's state bits, as L_PGGetPageState and L_PGSetPageState give and take them.
  RECERR GetState(uint32_t* state) const;
  RECERR SetState(uint32_t state) const;

 private:
  LS_OBJID m_id;
};

class DORVU_API DorvuPageList {
 public:
  explicit DorvuPageList(LS_OBJID document) : m_document(document) {}

  int32_t Count() const;
  // From 0, in the order of the document; null outside the list.
  std::unique_ptr<DorvuPage> PageAt(int32_t index) const;

  // While it is locked, no other thread adds, deletes or moves a page. For std::lock_guard; recursive.
  void lock() const;
  void unlock() const;

 private:
  LS_OBJID m_document;
};

class DorvuDocument {
 public:
  explicit DorvuDocument(LS_OBJID id) : m_id(id) {}

  LS_OBJID Id() const { return m_id; }
  std::unique_ptr<DorvuPageList> PageList() const { return std::make_unique<DorvuPageList>(m_id); }

 private:
  LS_OBJID m_id;
};

DORVU_API RECERR L_DDGetIDoc(LS_OBJID id, std::unique_ptr<DorvuDocument>* document);
