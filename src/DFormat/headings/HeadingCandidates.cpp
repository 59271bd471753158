/*
 * Walks an article down through inner articles, groups, tables and cells, and appends what it
 * finds to one list that the functions hand along. The list follows the order of the store's
 * iterators, with a container's content put in where the container stands. An object is open while
 * its children are read: the walks of articles and groups open their own object, whereas a table
 * or a cell is opened by the caller.
 */
#include "DFormat/headings/HeadingCandidates.h"

#include "DFormat/core/CheckedChildren.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headings/HeadingTrace.h"
#include "DFormat/structure/EndOnFailure.h"
#include "dorvu/Article.h"
#include "dorvu/Group.h"
#include "dorvu/Table.h"

namespace {

constexpr DFFailureTexts kTableFailures{"Dorvu Error !", "Internal Error !"};
// The walks leave what a failure interrupts open: the heading pass that called them ends on it.
constexpr CheckedOpen::OnFailure kLeaveOpen = CheckedOpen::OnFailure::LeaveOpen;

// Sends one member of a group to the walk for its type or into the list; other types are dropped.
// Called with a group as container, a paragraph A, a table with B in its cell and an inner group
// with picture C give A, B, C, where B is marked as lying in a cell, A and C as lying in a group.
void AddGroupMember(const DFReporter& reporter, const TypedObjId& member, HDObjRefList& list, L_OBJTYPE container) {
  if (member.type == L_OT_LGROUP) {
    HDGetParPicTablesFromGroup(member.id, list, L_OT_LGROUP);
  } else if (member.type == L_OT_LPARA || member.type == L_OT_LPICTURE) {
    list.push_back({member.type, member.id, container});
  } else if (member.type == L_OT_LTABLE) {
    // HDGetCellsFromTable does not open the table, so it has to be open around the call.
    CheckedOpen table(reporter, member.id, L_LTOpenLTable, L_LTCloseLTable, "L_LTOpenLTable(grouplikeId)", kLeaveOpen);
    HDGetCellsFromTable(member.id, list);
    table.Close("L_LTCloseLTable(grouplikeId)");
  }
}

}  // namespace

void HDGetParPicTablesFromArticle(LS_OBJID articleId, HDObjRefList& list) {
  DFTrace trace(kHeadingSource, "HDGetParPicTablesFromArticle");
  EndOnAnyFailure(trace, [&] {
    CheckedOpen article(trace, articleId, L_LARTOpenLArticle, L_LARTCloseLArticle, "L_LARTOpenLArticle( articleId )",
                        kLeaveOpen);
    for (const auto& [type, id] : CheckedChildren(
             trace, articleId, L_LARTInitLGrouplikeIterator, "L_LARTInitLGrouplikeIterator(articleId,NULL,L_FALSE)",
             L_LARTNextLGrouplikeId, "L_LARTNextLGrouplikeId(articleId,&grouplikeId,&objType,NULL)")) {
      // Only groups and inner articles are followed; anything else that lies directly in an
      // article is left out.
      if (type == L_OT_LGROUP) HDGetParPicTablesFromGroup(id, list, L_OT_LGROUP);
      if (type == L_OT_LARTICLE) HDGetParPicTablesFromArticle(id, list);
    }
    article.Close("L_LARTCloseLArticle( articleId )");
  });
}

void HDGetParPicTablesFromGroup(LS_OBJID groupId, HDObjRefList& list, L_OBJTYPE container) {
  DFTrace trace(kHeadingSource, "HDGetParPicTablesFromGroup");
  EndOnAnyFailure(trace, [&] {
    CheckedOpen group(trace, groupId, L_LGOpenLGroup, L_LGCloseLGroup, "L_LGOpenLGroup( objId )", kLeaveOpen);
    _LE_GROUPTYPE type = L_GT_NONE;
    trace.Check(L_LGGetType(groupId, &type), "L_LGGetType( objId, &l_groupType)");
    // A header or footer group is left out with everything nested in it, but it is still closed
    // below.
    if (type != L_GT_DOC_HEADER && type != L_GT_DOC_FOOTER) {
      ForEachChild(trace, groupId, L_LGInitLGrouplikeIterator, "L_LGInitLGrouplikeIterator( objId, NULL , L_FALSE)",
                   L_LGNextLGrouplikeId, "L_LGNextLGrouplikeId( objId , &grouplikeId,&objType,NULL)",
                   [&](const TypedObjId& member) { AddGroupMember(trace, member, list, container); });
    }
    group.Close("L_LGCloseLGroup( objId )");
  });
}

// The table must already be open. Each cell is opened around the reading of its paragraphs, since
// HDGetParasFromCell opens nothing itself.
void HDGetCellsFromTable(LS_OBJID tableId, HDObjRefList& list) {
  const DFTrace trace(kHeadingSource, "HDGetCellsFromTable");
  trace.Guard(kTableFailures, [&] {
    ForEachChild(trace, tableId, L_LTInitLCellIterator, "L_LTInitLCellIterator(objId)", L_LTNextLCell,
                 "L_LTNextLCell(objId, &cellId)", [&](const TypedObjId& cell) {
                   CheckedOpen opened(trace, cell.id, L_LCOpenLCell, L_LCCloseLCell, "L_LCOpenLCell(cellId)",
                                      kLeaveOpen);
                   HDGetParasFromCell(cell.id, list);
                   opened.Close("L_LCCloseLCell(cellId)");
                 });
  });
}

void HDGetParasFromCell(LS_OBJID cellId, HDObjRefList& list) {
  const DFTrace trace(kHeadingSource, "HDGetParasFromCell");
  trace.Guard(kTableFailures, [&] {
    ForEachChild(trace, cellId, L_LCInitLParalikeIterator, "L_LCInitLParalikeIterator(objId, NULL, L_FALSE)",
                 L_LCNextLParalikeId, "L_LCNextLParalikeId(objId, &paraId, &objType, NULL)",
                 [&](const TypedObjId& child) {
                   // Pictures and other children of a cell are passed over. The container is noted
                   // as a cell, not as the group around the table, so that cell text can be told
                   // apart later.
                   if (child.type == L_OT_LPARA) list.push_back({child.type, child.id, L_OT_LCELL});
                 });
  });
}
