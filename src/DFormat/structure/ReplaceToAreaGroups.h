// Gives paragraphs, pictures and tables areas of their own, so that they can become a header, a footer or body text as
// whole area groups. Neighbours in the list that share an area group form a run. The run keeps its area; what stands
// before and after it there moves out, each time with a new area group and a new zone.
//
//   +-------+      +-------+
//   | a     |      | a     |  new
//   | run   |      +-------+
//   | run   |  ->  | run   |  the old area
//   | b     |      | run   |
//   +-------+      +-------+
//                  | b     |  new
//                  +-------+
#pragma once

#include <set>

#include "DFormat/core/ObjIds.h"

class CDocFormatter;
class CPageInfo;

// `parpicParents` brings the objects, as the first ids of its pairs; a paragraph in a cell stands for its table. It is
// replaced by the area group of each run with that group's parent; a run whose area holds it in more than one stretch,
// or whose letters are not its own alone, comes apart, and gives the area group of each of its pieces, in its order.
//
// Unless `newParent` is null, the areas of the runs are moved there, one behind the other from `areaInsertAfter` on.
// `modifiedTLObjects` gains the top-level objects whose content has changed; they may be null or deleted by now. The
// document's other clients are told of the changes. A failure is thrown, and they are told nothing.
void ReplaceToAreaGroups(CDocFormatter& formatter, CPageInfo& page, IndexedObjIdPairList& parpicParents,
                         std::set<LS_OBJID>& modifiedTLObjects, LS_OBJID newParent, LS_OBJID areaInsertAfter);
