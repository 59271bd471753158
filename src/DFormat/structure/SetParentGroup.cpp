/*
 * Gives listed objects a parent group of a wanted type by retyping, wrapping or splitting the
 * groups that hold them. The work list holds pairs of object and parent, and its head is settled
 * until the list is empty. A step either removes pairs or rewrites them for a later round, so the
 * list and its index must match the store after each move. Objects that change parents are entered
 * in the caller's map; those whose group is merely retyped are not.
 */
#include "DFormat/structure/SetParentGroup.h"

#include <algorithm>
#include <span>

#include "DFormat/core/CheckedOpen.h"
#include "DFormat/reader/CDFReader.h"
#include "DFormat/structure/MoveObject.h"
#include "dorvu/Store.h"

namespace {

constexpr DFFailureTexts kFailures{"Dorvu Error - Unable to set the parent group's type",
                                   "DocFormatter Internal Error - Unable to set the parent group's type",
                                   "Internal Error - Unable to set the parent group's type"};

// How a failure to insert a group is reported.
struct InsertTexts {
  const char* intoGroup;
  const char* intoArticle;
};

// The same insertion is reported with different texts, depending on whether the new group goes
// behind the old group or behind the first group cut from it.
constexpr InsertTexts kAfterParent{"newGroupId = L_LGInsertLGroup( parentParentId , parentId)",
                                   "newGroupId = L_LARTInsertLGroup( parentParentId , parentId)"};
constexpr InsertTexts kAfterFirstCut{"newGroupId = L_LGInsertLGroup( parentParentId , insertAfterId)",
                                     "newGroupId = L_LARTInsertLGroup( parentParentId , insertAfterId)"};

// An aggregate: both entry points fill the fields by position, so their order matters. It holds
// references and lives for one run only.
struct Regrouping {
  const DFTrace& trace;
  IndexedObjIdPairList& work;
  _LE_GROUPTYPE wantedType;
  const GroupTypeSet& replaceableTypes;
  const GroupTypeSet* preservedTypes;  // null for all
  std::map<LS_OBJID, LS_OBJID>& newParents;

  void Run();

 private:
  void DropRepeatedPairs();
  void DropHead() { work.Erase(work.begin()); }
  void SettleHead();
  void SettleInArticle(LS_OBJID group, LS_OBJID article);
  void SettleInGroup(LS_OBJID object, LS_OBJID parent);
  void SettleWholeGroup(LS_OBJID group, _LE_GROUPTYPE type);
  void SplitGroup(LS_OBJID group, _LE_GROUPTYPE type, LS_OBJID firstListed);

  bool IsFullyListed(LS_OBJID group) const;
  std::vector<TypedObjId> ChildrenOf(LS_OBJID group) const;
  LS_OBJID InsertGroup(LS_OBJID container, LS_OBJID after, const InsertTexts& texts) const;
  void WrapGroup(LS_OBJID group, _LE_GROUPTYPE type, LS_OBJID container);
  void FillNewGroup(LS_OBJID group, _LE_GROUPTYPE type, LS_OBJID source, std::span<const TypedObjId> objects);
};

void Regrouping::Run() {
  trace.Guard(kFailures, [&] {
    DropRepeatedPairs();
    while (!work.empty()) SettleHead();
  });
}

// Every pair has to be found through the index.
void Regrouping::DropRepeatedPairs() {
  IndexedObjIdPairList unique;
  for (const ObjIdPair& pair : work) unique.InsertUnique(pair);
  work = std::move(unique);
}

void Regrouping::SettleHead() {
  // Copied, because settling erases or rewrites the head while both ids are still needed.
  const auto [object, parent] = work.front();
  switch (L_GetObjType(parent)) {
    case L_OT_LARTICLE:
      return SettleInArticle(object, parent);
    case L_OT_LGROUP:
      return SettleInGroup(object, parent);
    default:
      // Such a pair is dropped with a warning, and the others are still settled.
      trace.Warn(kFailures.other);
      return DropHead();
  }
}

// The listed object is itself a group here. It is retyped where its type may be replaced, and
// otherwise keeps its type inside a new group of the wanted type.
void Regrouping::SettleInArticle(LS_OBJID group, LS_OBJID article) {
  _LE_GROUPTYPE type = L_GT_NONE;
  trace.Check(L_LGGetType(group, &type), "L_LGGetType( it->first, &l_groupType)");
  if (replaceableTypes.contains(type)) {
    trace.Check(L_LGSetType(group, wantedType), "L_LGSetType( it->first , newGroupType )");
    return DropHead();
  }

  CheckedOpen openedArticle(trace, article, L_LARTOpenLArticle, L_LARTCloseLArticle, "L_LARTOpenLArticle( it->second )",
                            CheckedOpen::kLeaveOpen);
  // Inserted right behind the group, the wrapper ends up in the group's place: X, G, Y becomes X,
  // G, W, Y, and after the move X, W, Y with G inside W.
  const LS_OBJID wrapper =
      trace.CheckId(L_LARTInsertLGroup(article, group), "newGroupId = L_LARTInsertLGroup( it->second , it->first )");
  // No open call is given here: the wrapper counts as open from its insertion and only needs
  // closing.
  CheckedOpen openedWrapper(trace, wrapper, L_LGCloseLGroup, CheckedOpen::kLeaveOpen);
  trace.Check(L_LGSetType(wrapper, wantedType), "L_LGSetType( newGroupId , newGroupType )");
  DropHead();
  MoveObject(article, wrapper, L_NULL_ID, group);
  newParents[group] = wrapper;
  openedWrapper.Close("L_LGCloseLGroup( newGroupId )");
  openedArticle.Close("L_LARTCloseLArticle( parentId )");
}

void Regrouping::SettleInGroup(LS_OBJID object, LS_OBJID parent) {
  CheckedOpen opened(trace, parent, L_LGOpenLGroup, L_LGCloseLGroup, "L_LGOpenLGroup( it->second )",
                     CheckedOpen::kLeaveOpen);
  _LE_GROUPTYPE type = L_GT_NONE;
  trace.Check(L_LGGetType(parent, &type), "L_LGGetType( it->second, &l_groupType)");
  // Only this pair is dropped. Pairs of its siblings are dropped the same way when they reach the
  // head.
  if (type == wantedType) {
    opened.Close("L_LGCloseLGroup( it->second )");
    return DropHead();
  }
  // A group may be changed as a whole only if each of its children is listed; otherwise the
  // unlisted ones would change type along with them.
  if (IsFullyListed(parent)) {
    SettleWholeGroup(parent, type);
  } else {
    SplitGroup(parent, type, object);
  }
  opened.Close("L_LGCloseLGroup( parentId )");
}

void Regrouping::SettleWholeGroup(LS_OBJID group, _LE_GROUPTYPE type) {
  const std::vector<TypedObjId> children = ChildrenOf(group);
  // A group without children passes as fully listed, so this case does arise. Without the drop the
  // same head would come up again forever.
  if (children.empty()) {
    trace.Warn("Internal Error ! Can't found paragraph !!!");
    return DropHead();
  }
  // The siblings are settled together, wherever their pairs stand in the list.
  for (const TypedObjId& child : children) work.EraseKey({child.id, group});
  if (replaceableTypes.contains(type)) {
    return trace.Check(L_LGSetType(group, wantedType), "L_LGSetType( objPair.second , newGroupType )");
  }

  LS_OBJID container;
  trace.Check(L_LOGetParentId(group, &container), "L_LOGetParentId( objPair.second , &parentParentId )");
  // A type that may be neither replaced nor kept moves the task one level up: the group becomes
  // the listed object and its container the parent. That pair may already be in the list, hence
  // the unique insertion.
  if (preservedTypes && !preservedTypes->contains(type)) {
    work.InsertUnique({group, container});
    return;
  }
  // The old type moves outwards: the wrapper takes it, and the group inside, with its children
  // untouched, takes the wanted type.
  WrapGroup(group, type, container);
  trace.Check(L_LGSetType(group, wantedType), "L_LGSetType( parentId , newGroupType )");
}

// A pair that lists the group itself keeps naming the container: the wrapper is no group of the wanted type to settle
// in once more.
void Regrouping::WrapGroup(LS_OBJID group, _LE_GROUPTYPE type, LS_OBJID container) {
  const LS_OBJID wrapper = InsertGroup(container, group, kAfterParent);
  CheckedOpen opened(trace, wrapper, L_LGCloseLGroup, CheckedOpen::kLeaveOpen);
  trace.Check(L_LGSetType(wrapper, type), "L_LGSetType( newGroupId , l_groupType )");
  MoveObject(container, wrapper, L_NULL_ID, group);
  newParents[group] = wrapper;
  opened.Close("L_LGCloseLGroup( newGroupId )");
}

// The head of the work list then names a fully listed group, which the next round settles.
void Regrouping::SplitGroup(LS_OBJID group, _LE_GROUPTYPE type, LS_OBJID firstListed) {
  LS_OBJID container;
  trace.Check(L_LOGetParentId(group, &container), "L_LOGetParentId( parentId , &parentParentId )");
  const std::vector<TypedObjId> children = ChildrenOf(group);
  const auto first = std::ranges::find(children, firstListed, &TypedObjId::id);
  if (first == children.end()) {
    trace.Warn("Internal Error - The Object can't found in Parent's child list");
    return DropHead();
  }
  // Only the first unbroken stretch is cut out. With children a, b, c, d, e of G and b, c, e
  // listed, a stays in G, b and c go to a new group G1, and d and e to a new group G2. G1 is now
  // fully listed, while e waits under G2 for a split of its own.
  const auto rest = std::find_if_not(first, children.end(), [&](const TypedObjId& child) {
    return work.Contains({child.id, group});
  });

  const LS_OBJID listedGroup = InsertGroup(container, group, kAfterParent);
  FillNewGroup(listedGroup, type, group, {first, rest});
  if (rest == children.end()) return;
  // Standing behind the first new group, this one keeps the reading order G, G1, G2. It has the
  // old type, as its first object is not listed.
  FillNewGroup(InsertGroup(container, listedGroup, kAfterFirstCut), type, group, {rest, children.end()});
}

bool Regrouping::IsFullyListed(LS_OBJID group) const {
  return std::ranges::all_of(
      CheckedChildren(trace, group, L_LGInitLGrouplikeIterator,
                      "L_LGInitLGrouplikeIterator( it->second , NULL, L_FALSE )", L_LGNextLGrouplikeId,
                      "L_LGNextLGrouplikeId( it->second , &groupLikeId, &objType , NULL )"),
      [&](const TypedObjId& child) {
        return work.Contains({child.id, group});
      });
}

std::vector<TypedObjId> Regrouping::ChildrenOf(LS_OBJID group) const {
  return CheckedChildren(trace, group, L_LGInitLGrouplikeIterator,
                         "L_LGInitLGrouplikeIterator( parentId , NULL, L_FALSE )", L_LGNextLGrouplikeId,
                         "L_LGNextLGrouplikeId( parentId , &groupLikeId, &objType , NULL )");
}

// A container that is not a group is taken to be an article.
LS_OBJID Regrouping::InsertGroup(LS_OBJID container, LS_OBJID after, const InsertTexts& texts) const {
  return L_GetObjType(container) == L_OT_LGROUP
             ? trace.CheckId(L_LGInsertLGroup(container, after), texts.intoGroup)
             : trace.CheckId(L_LARTInsertLGroup(container, after), texts.intoArticle);
}

// Also closes the group. The pairs of the objects follow them, and keep their place in the work list.
void Regrouping::FillNewGroup(LS_OBJID group, _LE_GROUPTYPE type, LS_OBJID source,
                              std::span<const TypedObjId> objects) {
  CheckedOpen opened(trace, group, L_LGCloseLGroup, CheckedOpen::kLeaveOpen);
  trace.Check(L_LGSetType(group, type), "L_LGSetType( newGroupId , l_groupType )");
  LS_OBJID previous;
  for (const TypedObjId& object : objects) {
    // Each object goes behind the one moved before it, which preserves their order.
    MoveObject(source, group, std::exchange(previous, object.id), object.id);
    newParents[object.id] = group;
    // Objects moved along without being listed have no pair, but still get their entry in the map.
    if (const auto pair = work.Find({object.id, source}); pair != work.end()) {
      pair->second = group;
      // The pair was changed in place, so the index still has it under the old parent. Without
      // this the new group would not be found fully listed in the next round.
      work.Reindex(pair);
    }
  }
  opened.Close("L_LGCloseLGroup( newGroupId )");
}

}  // namespace

void SetParentGroup(IndexedObjIdPairList& work, _LE_GROUPTYPE newGroupType, const GroupTypeSet& replaceableTypes,
                    const GroupTypeSet& preservedTypes, std::map<LS_OBJID, LS_OBJID>& newParents) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::SetParentGroup");
  Regrouping{trace, work, newGroupType, replaceableTypes, &preservedTypes, newParents}.Run();
}

void SetParentGroup_Veduzurodi(IndexedObjIdPairList& work, _LE_GROUPTYPE newGroupType,
                               const GroupTypeSet& replaceableTypes, std::map<LS_OBJID, LS_OBJID>& newParents) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::SetParentGroup_Veduzurodi");
  // With no set of preserved types, a group whose type may not be replaced is wrapped where it
  // stands, and the task never moves up to its container.
  Regrouping{trace, work, newGroupType, replaceableTypes, nullptr, newParents}.Run();
}
