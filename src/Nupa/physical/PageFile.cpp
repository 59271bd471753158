/*
 * Wraps the store's open, create and close calls for a one-page file; a null page id is logged as
 * an invalid object and kept, so callers test Page().
 */
#include "Nupa/physical/PageFile.h"

#include "Nupa/base/StoreCall.h"
#include "dorvu/Files.h"

namespace {

LS_OBJID LoggedIfNull(LS_OBJID page, const StoreCallSite& site) {
  if (!page) LogStoreResult(RECERR::InvalidObject, site);
  return page;
}

}  // namespace

PageFile PageFile::Open(const std::u16string& path) {
  return PageFile(LoggedIfNull(L_OpenDorvuPage(path.c_str(), L_OM_READ_ONLY),
                               NUPA_CALL_SITE("pageHeader= L_OpenDorvuPage (dorvuFilePath, L_OM_READ_ONLY)")));
}

PageFile PageFile::Create(const std::u16string& path) {
  return PageFile(LoggedIfNull(L_NewDorvuPage(path.c_str(), L_OM_OLD_ERROR),
                               NUPA_CALL_SITE("m_ownID = L_NewDorvuPage (dorvuFilePath, L_OM_OLD_ERROR)")));
}

RECERR PageFile::Close() {
  // The id is cleared before closing, so the destructor after an explicit Close finds null and
  // returns Ok.
  const LS_OBJID page = std::exchange(m_page, L_NULL_ID);
  return page ? NUPA_STORE_CALL(L_CloseDorvuPage(page)) : RECERR::Ok;
}
