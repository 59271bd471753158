#include "dorvu/RuleLine.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/RuleLine.h"

using namespace dorvu;

RECERR L_LRLOpenLRuleLine(LS_OBJID id) { return Open(id, L_OT_LRULELINE); }
RECERR L_LRLCloseLRuleLine(LS_OBJID id) { return Close(id, L_OT_LRULELINE); }
RECERR L_LRLDeleteLRuleLine(LS_OBJID id) { return Delete(id, L_OT_LRULELINE); }
RECERR L_LRLSave(LS_OBJID id) { return Save(id, L_OT_LRULELINE); }

RECERR L_LRLGetLineAttr(LS_OBJID id, _LS_LINEATTR* attributes) {
  return Get(id, &RuleLineRecord::attributes, attributes);
}
RECERR L_LRLSetLineAttr(LS_OBJID id, const _LS_LINEATTR& attributes) {
  return Set(id, &RuleLineRecord::attributes, attributes);
}
RECERR L_LRLGetPosition(LS_OBJID id, tagPOINT* start, tagPOINT* end) {
  return Get(id, &RuleLineRecord::start, start, &RuleLineRecord::end, end);
}
RECERR L_LRLSetPosition(LS_OBJID id, tagPOINT start, tagPOINT end) {
  return Set(id, &RuleLineRecord::start, start, &RuleLineRecord::end, end);
}
RECERR L_LRLGetStatus(LS_OBJID id, uint32_t* status) { return Get(id, &RuleLineRecord::status, status); }
RECERR L_LRLSetStatus(LS_OBJID id, uint32_t status) { return Set(id, &RuleLineRecord::status, status); }
RECERR L_LRLGetAnchor(LS_OBJID id, _LS_ANCHOR* anchor) { return Get(id, &RuleLineRecord::anchor, anchor); }
RECERR L_LRLSetAnchor(LS_OBJID id, const _LS_ANCHOR& anchor) { return Set(id, &RuleLineRecord::anchor, anchor); }

RECERR L_LRLAddPRuleLine(LS_OBJID id, LS_OBJID member) {
  return AddLink({id, L_OT_LRULELINE, Slot::Links}, member, L_OT_PRULELINE);
}
RECERR L_LRLInitPRuleLineIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LRULELINE, Slot::Links}, iterator, backwards);
}
RECERR L_LRLNextPRuleLine(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LRULELINE, Slot::Links}, iterator, next);
}
