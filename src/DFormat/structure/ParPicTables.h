// Collects the paragraphs, pictures and tables of the article view, each paired with the group that lists it. The pairs
// are appended. A failure of the store is thrown.
#pragma once

#include <list>

#include "DFormat/core/ObjIds.h"

using ObjIdPairList = std::list<ObjIdPair>;

// The article's own groups first, then those of the articles inside it, level by level.
void GetParPicTablesFromArticle(LS_OBJID objId, ObjIdPairList& list);
// A subgroup's pairs stand where the subgroup does.
void GetParPicTablesFromGroup(LS_OBJID objId, ObjIdPairList& list);

// These do not look into a group of another type.
void GetParPicTablesFromArticle(LS_OBJID objId, _LE_GROUPTYPE groupType, ObjIdPairList& list);
void GetParPicTablesFromGroup(LS_OBJID objId, _LE_GROUPTYPE groupType, ObjIdPairList& list);
