// How store ids relate to each other, and the ordered lists of them that the document formatter works through.
#pragma once

#include <utility>

#include "Util/IndexedList.h"
#include "dorvu/Types.h"

constexpr LS_OBJID MakeStorageId(uint16_t storageNumber) { return {storageNumber, 0, 1}; }
// The page on which an object lies.
constexpr LS_OBJID PageOfObject(LS_OBJID id) { return {id.sectionId, id.pageId, 1}; }
constexpr bool IsPageOfStorage(LS_OBJID id, LS_OBJID storage) {
  return id.sectionId == storage.sectionId && id.pageId != 0 && id == PageOfObject(id);
}

using IndexedObjIdList = IndexedList<LS_OBJID>;

// Usually an object and the group or article that holds it.
using ObjIdPair = std::pair<LS_OBJID, LS_OBJID>;
using IndexedObjIdPairList = IndexedList<ObjIdPair>;
