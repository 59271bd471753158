#include "dorvu/HeaderFooter.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/HeaderFooter.h"

using namespace dorvu;

RECERR L_DHFOpenHdrFooter(LS_OBJID id) { return Open(id, L_OT_DHDRFOOTER); }
RECERR L_DHFCloseHdrFooter(LS_OBJID id) { return Close(id, L_OT_DHDRFOOTER); }
RECERR L_DHFDeleteHdrFooter(LS_OBJID id) { return Delete(id, L_OT_DHDRFOOTER); }

RECERR L_DHFGetType(LS_OBJID id, _LE_HDRFOOTYPE* type) { return Get(id, &HeaderFooterRecord::type, type); }
RECERR L_DHFGetLArticleId(LS_OBJID id, LS_OBJID* article) { return Get(id, &HeaderFooterRecord::article, article); }
RECERR L_DHFSetLArticleId(LS_OBJID id, LS_OBJID article) { return Set(id, &HeaderFooterRecord::article, article); }
RECERR L_DHFGetWhereVisible(LS_OBJID id, uint32_t* whereVisible) {
  return Get(id, &HeaderFooterRecord::whereVisible, whereVisible);
}
RECERR L_DHFSetWhereVisible(LS_OBJID id, uint32_t whereVisible) {
  return Set(id, &HeaderFooterRecord::whereVisible, whereVisible);
}
RECERR L_DHFGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &HeaderFooterRecord::shape, shape); }
RECERR L_DHFSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &HeaderFooterRecord::shape, shape); }

RECERR L_DHFAddLLogicalPage(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_DHDRFOOTER, Slot::Links}, member, L_OT_LOGICALPAGE);
}
RECERR L_DHFDeleteLLogicalPageId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_DHDRFOOTER, Slot::Links}, member, L_OT_LOGICALPAGE);
}
RECERR L_DHFInitLLogicalPageIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_DHDRFOOTER, Slot::Links}, iterator, backwards);
}
RECERR L_DHFNextLLogicalPageId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_DHDRFOOTER, Slot::Links}, iterator, next);
}
