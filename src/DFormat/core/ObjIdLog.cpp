/*
 * Writes ids to the formatter's log, one piece for each, a set in its sorted order and pairs in
 * list order.
 */
#include "DFormat/core/ObjIdLog.h"

#include "DFormat/core/CDocFormatter.h"

void LogObjId(LS_OBJID id) { kDFFormatterLog.Piece(0, "%s", id); }

void LogObjIdSet(const std::set<LS_OBJID>& ids) {
  for (const LS_OBJID id : ids) LogObjId(id);
}

void LogObjIdPairList(const IndexedObjIdPairList& pairs) {
  for (const auto& [first, second] : pairs) kDFFormatterLog.Piece(0, "{%s,%s}", first, second);
}
