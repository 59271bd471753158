#include "dorvu/PhysicalRuleLine.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/PhysicalRuleLine.h"

using namespace dorvu;

RECERR L_PRLOpenPRuleLine(LS_OBJID id) { return Open(id, L_OT_PRULELINE); }
RECERR L_PRLClosePRuleLine(LS_OBJID id) { return Close(id, L_OT_PRULELINE); }

RECERR L_PRLGetLineAttr(LS_OBJID id, _LS_LINEATTR* attributes) {
  return Get(id, &PhysicalRuleLineRecord::attributes, attributes);
}
RECERR L_PRLSetLineAttr(LS_OBJID id, const _LS_LINEATTR& attributes) {
  return Set(id, &PhysicalRuleLineRecord::attributes, attributes);
}
RECERR L_PRLGetOrigPosition(LS_OBJID id, tagPOINT* origStart, tagPOINT* origEnd) {
  return Get(id, &PhysicalRuleLineRecord::origStart, origStart, &PhysicalRuleLineRecord::origEnd, origEnd);
}
RECERR L_PRLSetOrigPosition(LS_OBJID id, tagPOINT origStart, tagPOINT origEnd) {
  return Set(id, &PhysicalRuleLineRecord::origStart, origStart, &PhysicalRuleLineRecord::origEnd, origEnd);
}
RECERR L_PRLGetPosition(LS_OBJID id, tagPOINT* start, tagPOINT* end) {
  return Get(id, &PhysicalRuleLineRecord::start, start, &PhysicalRuleLineRecord::end, end);
}
RECERR L_PRLSetPosition(LS_OBJID id, tagPOINT start, tagPOINT end) {
  return Set(id, &PhysicalRuleLineRecord::start, start, &PhysicalRuleLineRecord::end, end);
}
RECERR L_PRLGetStatus(LS_OBJID id, uint32_t* status) { return Get(id, &PhysicalRuleLineRecord::status, status); }
RECERR L_PRLSetStatus(LS_OBJID id, uint32_t status) { return Set(id, &PhysicalRuleLineRecord::status, status); }
