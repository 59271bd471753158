/*
 * Takes objects out of the article view with a queue of pairs, each an object and the container
 * that lists it. The page's record supplies the first pairs, and the container's type decides how
 * the object is taken out. A container left empty is queued in its turn as an object of its own
 * parent, so the removal climbs until a container keeps members or the page is reached.
 */
#include "DFormat/structure/RemoveFromArticleView.h"

#include <optional>
#include <queue>

#include "DFormat/core/CPageInfo.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/structure/EndOnFailure.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::RemoveFromArticleView";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);

[[noreturn]] void RefuseLostObject() {
  kReporter.Log(std::string(kOperation) + " : End");
  throw RECERR::InvalidObject;
}

void DeleteArticle(LS_OBJID article) {
  kReporter.Check(L_LARTDeleteLArticle(article), "L_LARTDeleteLArticle( it->first )");
}

void DeleteGroup(LS_OBJID group) { kReporter.Check(L_LGDeleteLGroup(group), "L_LGDeleteLGroup( it->first )"); }

// The container's parent, read while the container is still open, when it is left empty.
std::optional<LS_OBJID> ParentIfEmpty(LS_OBJID container, int32_t members) {
  // An empty result means that the container stays; a value asks the caller to queue the container
  // under that parent.
  if (members != 0) return std::nullopt;
  LS_OBJID parent;
  kReporter.Check(L_LOGetParentId(container, &parent), "L_LOGetParentId( it->second , &parentId )");
  return parent;
}

// A failure leaves the container open: the removal undoes nothing of what it interrupts.
std::optional<LS_OBJID> TakeOutOfArticle(LS_OBJID object, LS_OBJID article) {
  CheckedOpen opened(kReporter, article, L_LARTOpenLArticle, L_LARTCloseLArticle, "L_LARTOpenLArticle( it->second )",
                     CheckedOpen::kLeaveOpen);
  // Read before the deletions below, after which the id no longer names an object.
  const L_OBJTYPE type = L_GetObjType(object);
  if (type == L_OT_NONE) RefuseLostObject();
  if (type == L_OT_LARTICLE) DeleteArticle(object);
  if (type == L_OT_LGROUP) DeleteGroup(object);
  int32_t members = 0;
  // Counted after the deletion, so 0 means that the object was the last one.
  kReporter.Check(L_LARTGetNumberOfLGrouplike(article, &members), "L_LARTGetNumberOfLGrouplike( it->second,&numberOf)");
  const std::optional<LS_OBJID> parent = ParentIfEmpty(article, members);
  opened.Close("L_LARTCloseLArticle( it->second )");
  return parent;
}

// Paragraphs, pictures and tables are only struck from the group's list, while a subgroup is
// itself deleted. Another type changes nothing, but the caller still counts the members
// afterwards.
void DeleteGroupMember(LS_OBJID object, LS_OBJID group) {
  switch (L_GetObjType(object)) {
    case L_OT_LGROUP:
      return DeleteGroup(object);
    case L_OT_LPARA:
      return kReporter.Check(L_LGDeleteLParaId(group, object), "L_LGDeleteLParaId( it->second, it->first )");
    case L_OT_LPICTURE:
      return kReporter.Check(L_LGDeleteLPictureId(group, object), "L_LGDeleteLPictureId( it->second, it->first )");
    case L_OT_LTABLE:
      return kReporter.Check(L_LGDeleteLTableId(group, object), "L_LGDeleteLTableId( it->second, it->first )");
    case L_OT_NONE:
      RefuseLostObject();
    default:
      return;
  }
}

std::optional<LS_OBJID> TakeOutOfGroup(LS_OBJID object, LS_OBJID group) {
  CheckedOpen opened(kReporter, group, L_LGOpenLGroup, L_LGCloseLGroup, "L_LGOpenLGroup( it->second )",
                     CheckedOpen::kLeaveOpen);
  DeleteGroupMember(object, group);
  int32_t members = 0;
  kReporter.Check(L_LGGetNumberOfLGrouplike(group, &members), "L_LGGetNumberOfLGrouplike( it->second,&numberOf)");
  const std::optional<LS_OBJID> parent = ParentIfEmpty(group, members);
  opened.Close("L_LGCloseLGroup( it->second )");
  return parent;
}

// The container's parent when the container has to go in its turn.
std::optional<LS_OBJID> TakeOut(CPageInfo& page, LS_OBJID object, LS_OBJID container) {
  switch (L_GetObjType(container)) {
    case L_OT_LARTICLE:
      return TakeOutOfArticle(object, container);
    case L_OT_LGROUP:
      return TakeOutOfGroup(object, container);
    // The climb ends here, since a page is never deleted for being empty. The article is struck
    // from the page's record only after the store has deleted it, so a failure there leaves the
    // record as it was.
    case L_OT_LOGICALPAGE:
      DeleteArticle(object);
      page.m_pagearticles.EraseKey(object);
      return std::nullopt;
    case L_OT_NONE:
      throw RECERR::InvalidObject;
    default:
      return std::nullopt;
  }
}

}  // namespace

void RemoveFromArticleView(CPageInfo& page, std::span<const LS_OBJID> objects) {
  DFTrace trace(kDFFormatterSource, kOperation);
  std::queue<ObjIdPair> work;
  for (const LS_OBJID object : objects) {
    // An object without an entry is skipped. The entries leave the page's record before the first
    // store call, so they are gone even when the removal fails later.
    if (const auto entry = page.m_parasToGroup.extract(object)) work.emplace(object, entry.mapped());
  }
  EndOnFailure(trace, [&] {
    for (; !work.empty(); work.pop()) {
      const auto [object, container] = work.front();
      // With p1 and p2 as the only members of a group G in an article A, taking out p1 leaves 1
      // member and queues nothing. Taking out p2 leaves 0 and queues (G, A), whose turn deletes G
      // and then counts what A still holds.
      if (const std::optional<LS_OBJID> parent = TakeOut(page, object, container)) work.emplace(container, *parent);
    }
  });
}
