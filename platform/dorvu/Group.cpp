#include "dorvu/Group.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Group.h"

using namespace dorvu;

RECERR L_LGOpenLGroup(LS_OBJID id) { return Open(id, L_OT_LGROUP); }
RECERR L_LGCloseLGroup(LS_OBJID id) { return Close(id, L_OT_LGROUP); }
RECERR L_LGDeleteLGroup(LS_OBJID id) { return Delete(id, L_OT_LGROUP); }
RECERR L_LGSave(LS_OBJID id) { return Save(id, L_OT_LGROUP); }

RECERR L_LGGetType(LS_OBJID id, _LE_GROUPTYPE* type) { return Get(id, &GroupRecord::type, type); }
RECERR L_LGSetType(LS_OBJID id, _LE_GROUPTYPE type) { return Set(id, &GroupRecord::type, type); }
RECERR L_LGGetLevel(LS_OBJID id, int32_t* level) { return Get(id, &GroupRecord::level, level); }
RECERR L_LGSetLevel(LS_OBJID id, int32_t level) { return Set(id, &GroupRecord::level, level); }

LS_OBJID L_LGAddLGroup(LS_OBJID id) { return Add({id, L_OT_LGROUP, Slot::Children}, L_OT_LGROUP); }
LS_OBJID L_LGInsertLGroup(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LGROUP, Slot::Children}, after, L_OT_LGROUP);
}
RECERR L_LGInsertThisLGroup(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LGROUP, Slot::Children}, after, L_OT_LGROUP);
}
RECERR L_LGAddLParaId(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_LGROUP, Slot::Children}, member, L_OT_LPARA);
}
RECERR L_LGInsertLParaId(LS_OBJID id, LS_OBJID after, LS_OBJID member) {
  return InsertLink({id, L_OT_LGROUP, Slot::Children}, after, member, L_OT_LPARA);
}
RECERR L_LGDeleteLParaId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_LGROUP, Slot::Children}, member, L_OT_LPARA);
}
RECERR L_LGAddLPictureId(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_LGROUP, Slot::Children}, member, L_OT_LPICTURE);
}
RECERR L_LGInsertLPictureId(LS_OBJID id, LS_OBJID after, LS_OBJID member) {
  return InsertLink({id, L_OT_LGROUP, Slot::Children}, after, member, L_OT_LPICTURE);
}
RECERR L_LGDeleteLPictureId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_LGROUP, Slot::Children}, member, L_OT_LPICTURE);
}
RECERR L_LGAddLTableId(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_LGROUP, Slot::Children}, member, L_OT_LTABLE);
}
RECERR L_LGInsertLTableId(LS_OBJID id, LS_OBJID after, LS_OBJID member) {
  return InsertLink({id, L_OT_LGROUP, Slot::Children}, after, member, L_OT_LTABLE);
}
RECERR L_LGDeleteLTableId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_LGROUP, Slot::Children}, member, L_OT_LTABLE);
}
RECERR L_LGGetNumberOfLGrouplike(LS_OBJID id, int32_t* count) {
  return Count({id, L_OT_LGROUP, Slot::Children}, count);
}
RECERR L_LGInitLGrouplikeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LGROUP, Slot::Children}, iterator, backwards);
}
RECERR L_LGNextLGrouplikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LGROUP, Slot::Children}, iterator, next, type);
}
