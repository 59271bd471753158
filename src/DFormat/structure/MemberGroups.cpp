/*
 * Answers from the page record's map first and searches the articles in the store only on a miss,
 * without writing the result back to the map.
 */
#include "DFormat/structure/MemberGroups.h"

#include <algorithm>

#include "DFormat/core/CPageInfo.h"
#include "DFormat/structure/ParPicTables.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"

LS_OBJID FindListingGroup(const CPageInfo& page, LS_OBJID member) {
  if (const auto known = page.m_parasToGroup.find(member); known != page.m_parasToGroup.end()) return known->second;

  ObjIdPairList listed;
  for (const TypedObjId& article : StoreChildren(page.m_logicalPage, L_LPGInitArticleIterator, L_LPGNextArticleId)) {
    GetParPicTablesFromArticle(article.id, listed);
  }
  // The first entry wins if the articles list the member more than once.
  const auto entry = std::ranges::find(listed, member, &ObjIdPair::first);
  return entry == listed.end() ? L_NULL_ID : entry->second;
}

void RecordListingGroup(CPageInfo& page, LS_OBJID member, LS_OBJID group) {
  page.m_parasToGroup[member] = group;
  if (L_GetObjType(member) != L_OT_LTABLE) return;
  for (const TypedObjId& cell : StoreChildren(member, L_LTInitLCellIterator, L_LTNextLCell)) {
    for (const TypedObjId& inner : StoreChildren(cell.id, L_LCInitLParalikeIterator, L_LCNextLParalikeId)) {
      // A table inside a cell is entered the same way, so its paragraphs too get the outer table's
      // group.
      RecordListingGroup(page, inner.id, group);
    }
  }
}
