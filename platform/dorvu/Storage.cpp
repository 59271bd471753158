#include "dorvu/Storage.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/core/PageNames.h"
#include "dorvu/records/Storage.h"

using namespace dorvu;

LS_OBJID L_SAddNewLogicalDocument(LS_OBJID id) {
  return AddSole({id, L_OT_STORAGE, Slot::Document}, L_OT_LOGICALDOCUMENT);
}
RECERR L_SGetLogicalDocument(LS_OBJID id, LS_OBJID* document) {
  return GetSole({id, L_OT_STORAGE, Slot::Document}, document);
}

LS_OBJID L_SAddNewVirtualPage(LS_OBJID id, const char16_t* name) {
  return Named(AddSole({id, L_OT_STORAGE, Slot::VirtualPage}, L_OT_PAGE), name);
}

RECERR L_SGetVirtualPage(LS_OBJID id, LS_OBJID* page, const char16_t** name) {
  const RECERR result = GetSole({id, L_OT_STORAGE, Slot::VirtualPage}, page);
  return Failed(result) ? result : GetPageName(*page, name);
}
