/*
 * Wraps the ids of documents and pages in small objects that keep nothing else, so each call looks
 * up its data again by id.
 */
#include "dorvu/DocumentInterface.h"

#include "dorvu/Page.h"
#include "dorvu/core/Lists.h"
#include "dorvu/core/PageNames.h"

using namespace dorvu;

std::recursive_mutex& dorvu::PageListMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

RECERR DorvuPage::GetState(uint32_t* state) const { return L_PGGetPageState(m_id, state); }

RECERR DorvuPage::SetState(uint32_t state) const { return L_PGSetPageState(m_id, state); }

int32_t DorvuPageList::Count() const {
  // The result code of the call below is dropped, so 0 is what the caller sees if no count is
  // written.
  int32_t count = 0;
  dorvu::Count({m_document, L_OT_LOGICALDOCUMENT, Slot::Pages}, &count);
  return count;
}

std::unique_ptr<DorvuPage> DorvuPageList::PageAt(int32_t index) const {
  // Held across the count and the lookup, so the bounds check is still true when the iterator is
  // advanced.
  const std::lock_guard lock(StoreMutex());
  if (index < 0 || index >= Count()) return nullptr;
  return std::make_unique<DorvuPage>(*std::next(Find(m_document)->lists[Slot::Pages].Ids().begin(), index));
}

void DorvuPageList::lock() const { PageListMutex().lock(); }

void DorvuPageList::unlock() const { PageListMutex().unlock(); }

RECERR L_DDGetIDoc(LS_OBJID id, std::unique_ptr<DorvuDocument>* document) {
  return Guarded([&] {
    // Checked before the lookup; `*document` is assigned only once Require has returned.
    if (!document) return RECERR::InvalidArgument;
    *document = std::make_unique<DorvuDocument>(Require(id, L_OT_LOGICALDOCUMENT).id);
    return RECERR::Ok;
  });
}
