#include "dorvu/TextLine.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/TextLine.h"

using namespace dorvu;

RECERR L_LTLOpenLTextLine(LS_OBJID id) { return Open(id, L_OT_LTEXTLINE); }
RECERR L_LTLCloseLTextLine(LS_OBJID id) { return Close(id, L_OT_LTEXTLINE); }
RECERR L_LTLDeleteLTextLine(LS_OBJID id) { return Delete(id, L_OT_LTEXTLINE); }

RECERR L_LTLGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &TextLineRecord::range, range); }
RECERR L_LTLSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &TextLineRecord::range, range); }

RECERR L_LTLGetBoundingRect(LS_OBJID id, tagRECT* boundingRect) {
  return Get(id, &TextLineRecord::boundingRect, boundingRect);
}
RECERR L_LTLSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect) {
  return Set(id, &TextLineRecord::boundingRect, boundingRect);
}
RECERR L_LTLGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &TextLineRecord::border, border); }
RECERR L_LTLSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &TextLineRecord::border, border); }
RECERR L_LTLGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &TextLineRecord::shadow, shadow); }
RECERR L_LTLSetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &TextLineRecord::shadow, shadow); }
RECERR L_LTLGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &TextLineRecord::pattern, pattern); }
RECERR L_LTLSetPattern(LS_OBJID id, const _LS_PATTERN& pattern) { return Set(id, &TextLineRecord::pattern, pattern); }
RECERR L_LTLGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &TextLineRecord::roundCorner, roundCorner);
}
RECERR L_LTLSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &TextLineRecord::roundCorner, roundCorner);
}
RECERR L_LTLGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &TextLineRecord::backgroundColor, backgroundColor);
}
RECERR L_LTLSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &TextLineRecord::backgroundColor, backgroundColor);
}
