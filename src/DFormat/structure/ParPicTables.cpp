/*
 * Collects pairs of object and listing group by walking groups depth first and nested articles
 * breadth first. The article walk hands each group it meets to the group walk, which appends to
 * the caller's list and calls itself for subgroups. Each container is opened before its children
 * are listed and closed after them. An article that stands inside a group is not followed.
 */
#include "DFormat/structure/ParPicTables.h"

#include <optional>
#include <queue>

#include "DFormat/core/CheckedOpen.h"
#include "DFormat/reader/CDFReader.h"
#include "DFormat/structure/EndOnFailure.h"
#include "dorvu/Article.h"
#include "dorvu/Group.h"

namespace {

using GroupFilter = std::optional<_LE_GROUPTYPE>;

void CollectGroup(LS_OBJID group, GroupFilter filter, ObjIdPairList& list) {
  DFTrace trace(kDFFormatterSource, "GetParPicTablesFromGroup");
  EndOnFailure(trace, [&] {
    CheckedOpen opened(trace, group, L_LGOpenLGroup, L_LGCloseLGroup, "L_LGOpenLGroup( objId )",
                       CheckedOpen::kLeaveOpen);
    _LE_GROUPTYPE groupType = L_GT_NONE;
    trace.Check(L_LGGetType(group, &groupType), "L_LGGetType( objId, &l_groupType)");
    // Without a filter each group passes. With one, a group of another type is skipped with all
    // its subgroups, even those of the wanted type.
    if (!filter || groupType == filter) {
      for (const auto& [type, id] : CheckedChildren(
               trace, group, L_LGInitLGrouplikeIterator, "L_LGInitLGrouplikeIterator( objId, NULL , L_FALSE)",
               L_LGNextLGrouplikeId, "L_LGNextLGrouplikeId( objId , &grouplikeId,&objType,NULL)")) {
        // Descending at the subgroup's own turn keeps the reading order: a group G with p1, a
        // subgroup S holding p2, and p3 gives (p1, G), (p2, S), (p3, G).
        if (type == L_OT_LGROUP) CollectGroup(id, filter, list);
        if (type == L_OT_LPARA || type == L_OT_LPICTURE || type == L_OT_LTABLE) list.emplace_back(id, group);
      }
    }
    opened.Close("L_LGCloseLGroup( objId )");
  });
}

void CollectArticle(LS_OBJID outermost, GroupFilter filter, ObjIdPairList& list) {
  DFTrace trace(kDFFormatterSource, "GetParPicTablesFromArticle");
  EndOnFailure(trace, [&] {
    // The given article is opened once more when the walk takes it up, and closed once: the first opening stays.
    trace.Check(L_LARTOpenLArticle(outermost), "L_LARTOpenLArticle( objId )");
    std::queue<LS_OBJID> articles;
    // The article in hand stays at the front until its body is done, while nested ones join at the
    // back. If A holds B and C, and B holds D, the order is A, B, C, D.
    for (articles.push(outermost); !articles.empty(); articles.pop()) {
      const LS_OBJID article = articles.front();
      CheckedOpen opened(trace, article, L_LARTOpenLArticle, L_LARTCloseLArticle, "L_LARTOpenLArticle( articleId )",
                         CheckedOpen::kLeaveOpen);
      for (const auto& [type, id] : CheckedChildren(
               trace, article, L_LARTInitLGrouplikeIterator, "L_LARTInitLGrouplikeIterator(articleId,NULL,L_FALSE)",
               L_LARTNextLGrouplikeId, "L_LARTNextLGrouplikeId(articleId,&grouplikeId,&objType,NULL)")) {
        if (type == L_OT_LGROUP) CollectGroup(id, filter, list);
        if (type == L_OT_LARTICLE) articles.push(id);
      }
      opened.Close("L_LARTCloseLArticle( articleId )");
    }
  });
}

}  // namespace

void GetParPicTablesFromArticle(LS_OBJID objId, ObjIdPairList& list) { CollectArticle(objId, std::nullopt, list); }

void GetParPicTablesFromGroup(LS_OBJID objId, ObjIdPairList& list) { CollectGroup(objId, std::nullopt, list); }

void GetParPicTablesFromArticle(LS_OBJID objId, _LE_GROUPTYPE groupType, ObjIdPairList& list) {
  CollectArticle(objId, groupType, list);
}

void GetParPicTablesFromGroup(LS_OBJID objId, _LE_GROUPTYPE groupType, ObjIdPairList& list) {
  CollectGroup(objId, groupType, list);
}
