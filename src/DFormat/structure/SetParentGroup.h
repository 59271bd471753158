// Gives objects of the article view a parent group of a wanted type. A group that also holds other objects is first cut
// in three; the stars mark the objects in question:
//
//   T[a b* c* d]  ->  T[a] T[b* c*] T[d]
//
// What becomes of a group that holds nothing else depends on its type T:
//
//   replaceable   T[b* c*]  ->  wanted[b c]
//   preserved     T[b* c*]  ->  T[wanted[b c]]
//   any other     T[b* c*]  ->  the group itself is to get such a parent
#pragma once

#include <map>
#include <set>

#include "DFormat/core/ObjIds.h"

using GroupTypeSet = std::set<_LE_GROUPTYPE>;

// The work list pairs each object with its present parent, and is consumed. Every object that is moved is entered in
// `newParents`. A failure is reported and goes no further.
void SetParentGroup(IndexedObjIdPairList& work, _LE_GROUPTYPE newGroupType, const GroupTypeSet& replaceableTypes,
                    const GroupTypeSet& preservedTypes, std::map<LS_OBJID, LS_OBJID>& newParents);

// The same, with every type that is not replaceable preserved.
void SetParentGroup_Veduzurodi(IndexedObjIdPairList& work, _LE_GROUPTYPE newGroupType,
                               const GroupTypeSet& replaceableTypes, std::map<LS_OBJID, LS_OBJID>& newParents);
