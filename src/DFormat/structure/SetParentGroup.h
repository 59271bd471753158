#pragma once

#include <map>
#include <set>

#include "DFormat/core/ObjIds.h"

class CDocFormatter;

using GroupTypeSet = std::set<_LE_GROUPTYPE>;

// Gives each object of the work list, paired there with its present parent, a parent group of the wanted type. The list
// is consumed. A failure is reported and goes no further.
void SetParentGroup(CDocFormatter& formatter, IndexedObjIdPairList& work, _LE_GROUPTYPE newGroupType,
                    const GroupTypeSet& replaceableTypes, const GroupTypeSet& preservedTypes,
                    std::map<LS_OBJID, LS_OBJID>& newParents);
