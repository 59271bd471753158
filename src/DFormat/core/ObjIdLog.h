// Ids as pieces of a line in the document formatter's log, with nothing between them.
#pragma once

#include <set>

#include "DFormat/core/ObjIds.h"

void LogObjId(LS_OBJID id);
void LogObjIdSet(const std::set<LS_OBJID>& ids);
void LogObjIdPairList(const IndexedObjIdPairList& pairs);
