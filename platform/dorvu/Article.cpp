/*
 * Each function here is a single call into the shared core with the article's type code filled in.
 * The list functions all work on one list, the article's Children slot, which holds groups and
 * nested articles side by side. A walk begins with L_LARTInitLGrouplikeIterator and goes on with
 * L_LARTNextLGrouplikeId on the same iterator.
 */
#include "dorvu/Article.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Article.h"

using namespace dorvu;

RECERR L_LARTOpenLArticle(LS_OBJID id) { return Open(id, L_OT_LARTICLE); }
RECERR L_LARTCloseLArticle(LS_OBJID id) { return Close(id, L_OT_LARTICLE); }
RECERR L_LARTDeleteLArticle(LS_OBJID id) { return Delete(id, L_OT_LARTICLE); }
RECERR L_LARTSave(LS_OBJID id) { return Save(id, L_OT_LARTICLE); }

// The code in braces is the owner's type and the last one the new member's; they are equal here
// because articles nest.
LS_OBJID L_LARTAddLArticle(LS_OBJID id) { return Add({id, L_OT_LARTICLE, Slot::Children}, L_OT_LARTICLE); }
LS_OBJID L_LARTInsertlArticle(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LARTICLE, Slot::Children}, after, L_OT_LARTICLE);
}
RECERR L_LARTInsertThisLArticle(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LARTICLE, Slot::Children}, after, L_OT_LARTICLE);
}
LS_OBJID L_LARTAddLGroup(LS_OBJID id) { return Add({id, L_OT_LARTICLE, Slot::Children}, L_OT_LGROUP); }
LS_OBJID L_LARTInsertLGroup(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LARTICLE, Slot::Children}, after, L_OT_LGROUP);
}
RECERR L_LARTInsertThisLGroup(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LARTICLE, Slot::Children}, after, L_OT_LGROUP);
}
// No member type is passed, so nested articles count along with groups.
RECERR L_LARTGetNumberOfLGrouplike(LS_OBJID id, int32_t* count) {
  return Count({id, L_OT_LARTICLE, Slot::Children}, count);
}
RECERR L_LARTInitLGrouplikeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LARTICLE, Slot::Children}, iterator, backwards);
}
RECERR L_LARTNextLGrouplikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LARTICLE, Slot::Children}, iterator, next, type);
}
