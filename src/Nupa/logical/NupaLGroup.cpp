/*
 * Keeps the reading order of an article as a tree of groups, in memory and in the store. Members
 * sit in m_groupLikeList, apart from the child list in m_list, and code that moves a nested group
 * has to keep both in step with the store, as MoveTo does. Load looks up content that is already
 * loaded and creates only the nested groups, while WriteAttributes records content by its id and
 * writes nested groups in full. The searches and CollectContent walk the members depth first, and
 * so in reading order.
 */
#include "Nupa/logical/NupaLGroup.h"

#include <algorithm>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/XmlLink.h"
#include "dibrel/Files.h"
#include "dorvu/Article.h"
#include "dorvu/Group.h"
#include "dorvu/Names.h"

namespace {

// Throws for a parent that is no article either.
bool IsNestedIn(const NupaNodePtr& parent) {
  // Articles and groups have separate store calls for taking in a group, so the answer also
  // selects the call. Throwing here keeps an unfit parent's id from reaching either of them.
  if (!parent.Is(NodeType::Group) && !parent.Is(NodeType::Article)) throw RECERR::InvalidObject;
  return parent.Is(NodeType::Group);
}

LS_OBJID AddGroup(LS_OBJID parentId, bool nested) {
  return nested ? L_LGAddLGroup(parentId) : L_LARTAddLGroup(parentId);
}

// Nested groups are not content themselves; CollectContent goes into them instead. The null test
// is needed because the type is read through the pointer.
bool IsContent(const NupaNodePtr& node) { return node && kGroupContentTypes.Contains(node->GetType()); }

// Null is never found, although a load may leave null entries.
NodeList::iterator FindMember(NodeList& members, const NupaNodePtr& member) {
  return member ? std::find(members.begin(), members.end(), member) : members.end();
}

}  // namespace

void NupaLGroup::ReleaseReferences() {
  m_area.reset();
  NupaNode::ReleaseReferences();
}

void NupaLGroup::ClearLinks() {
  m_area.reset();
  m_groupLikeList.clear();
  NupaNode::ClearLinks();
}

// m_area and m_childIds are not taken over, so a copied area group has to be given its area
// separately.
void NupaLGroup::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  if (const Ref<NupaLGroup> group = source.As<NupaLGroup>()) {
    m_groupType = group->m_groupType;
    m_level = group->m_level;
    m_groupLikeList = group->m_groupLikeList;
  }
}

void NupaLGroup::Load(const NupaLoadFilter& filter) {
  // Emptied before the open, so that a group that cannot be opened does not keep the ids of an
  // earlier load.
  m_childIds.clear();
  NUPA_STORE_CALL(L_LGOpenLGroup(m_ownID));
  if (!IsInStore()) return;
  RegisterInStorage();
  NUPA_STORE_CALL(L_LGGetType(m_ownID, &m_groupType));
  NUPA_STORE_CALL(L_LGGetLevel(m_ownID, &m_level));
  // All ids are read into a list before the group is closed, so no iterator of this group is still
  // in use when nested groups are loaded below.
  m_childIds = NUPA_STORE_CHILDREN(L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId, m_ownID);
  NUPA_STORE_CALL(L_LGCloseLGroup(m_ownID));
  // The ids stay in m_childIds even if the filter rejects groups; only the members are missing
  // then.
  if (!FilterAccepts(filter, L_OT_LGROUP)) return;

  for (const TypedObjId& member : m_childIds) {
    if (!FilterAccepts(filter, L_OT_LGROUP, member.type)) continue;
    if (member.type == L_OT_LGROUP) {
      AppendMember(LoadChild(*this, member, filter));
    } else if (member.type == L_OT_LPARA || member.type == L_OT_LPICTURE || member.type == L_OT_LTABLE) {
      // Content is looked up and not loaded here. A paragraph that is not in the storage leaves a
      // null entry in its place.
      AppendMember(FindNodeInStorage(*this, member.id));
    }
  }
}

void NupaLGroup::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LGOpenLGroup(m_ownID));
  } else if (!AdoptStoreObject(*this, AddGroup(parentId, parentType != NodeType::Article))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LGCloseLGroup, m_ownID);
  WriteAttributes();
}

void NupaLGroup::WriteAttributes() {
  NUPA_STORE_CALL(L_LGSetType(m_ownID, m_groupType));
  NUPA_STORE_CALL(L_LGSetLevel(m_ownID, m_level));
  // The store receives the members in list order, which is the reading order. Content must have
  // its id by now, because only the id is passed, whereas a nested group gets its own in
  // WriteTree.
  for (const NupaNodePtr& grouplike : m_groupLikeList) {
    if (grouplike.Is(NodeType::Para)) NUPA_STORE_CALL(L_LGAddLParaId(m_ownID, grouplike->m_ownID));
    if (grouplike.Is(NodeType::Table)) NUPA_STORE_CALL(L_LGAddLTableId(m_ownID, grouplike->m_ownID));
    if (grouplike.Is(NodeType::Picture)) NUPA_STORE_CALL(L_LGAddLPictureId(m_ownID, grouplike->m_ownID));
    if (grouplike.Is(kType)) grouplike->WriteTree(m_ownID, kType);
  }
}

RECERR NupaLGroup::DeleteInStore() { return NUPA_STORE_CALL(L_LGDeleteLGroup(m_ownID)); }

void NupaLGroup::AddToStore(const NupaNodePtr& parent) {
  // Asked before anything is added, so that an unfit parent throws while the store is still
  // unchanged.
  const bool nested = IsNestedIn(parent);
  AdoptStoreObject(*this, AddGroup(parent->m_ownID, nested));
  L_LGCloseLGroup(m_ownID);
}

void NupaLGroup::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const auto insert = IsNestedIn(parent) ? L_LGInsertLGroup : L_LARTInsertLGroup;
  // Without a sibling a null id is passed, which puts the group first.
  AdoptStoreObject(*this, insert(parent->m_ownID, IdOrNull(sibling)));
  L_LGCloseLGroup(m_ownID);
}

void NupaLGroup::UnsupportedStoreOp() { throw RECERR::NeverSupported; }

// Unlike InsertInStore this adopts no new store object, so m_ownID stays as it is. The group's id
// goes only to the save; the insertion names just the parent and the sibling, so it depends on the
// save right before it. The result returned is that of the insertion.
RECERR NupaLGroup::SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  NUPA_STORE_CALL(L_LGSave(m_ownID));
  const LS_OBJID afterIdId = IdOrNull(sibling);
  return IsNestedIn(parent) ? NUPA_STORE_CALL(L_LGInsertThisLGroup(parent->m_ownID, afterIdId))
                            : NUPA_STORE_CALL(L_LARTInsertThisLGroup(parent->m_ownID, afterIdId));
}

// Parent and sibling are taken by value, so they stay valid while the lists that may have held
// them are changed.
void NupaLGroup::MoveTo(NupaNodePtr parent, NupaNodePtr sibling) {
  // First, because it throws for a parent that cannot hold a group.
  SaveAndInsertThis(parent, sibling);
  // Must come before the insertion. In a group with A, B, C, moving A behind C first leaves B, C
  // and then gives B, C, A; without the removal A would be listed twice. An article as the old
  // parent has no member list to clean up.
  if (const Ref<NupaLGroup> oldParent = m_Parent.As<NupaLGroup>()) oldParent->RemoveMember(this);
  InsertChildNodeAfterSibling(*parent, sibling, this);
  // Behind no sibling means first here too: at the end, the reading order would disagree with the store's and the
  // child list's.
  if (const Ref<NupaLGroup> group = parent.As<NupaLGroup>()) group->InsertMemberAfter(this, sibling);
}

NupaNodePtr NupaLGroup::GetFirstMember() const { return m_groupLikeList.empty() ? nullptr : m_groupLikeList.front(); }

void NupaLGroup::InsertMemberBefore(NupaNodePtr node, const NupaNodePtr& member) {
  // FindMember gives the end for null and for a node that is not a member, so both cases append.
  m_groupLikeList.insert(FindMember(m_groupLikeList, member), std::move(node));
}

void NupaLGroup::InsertMemberAfter(NupaNodePtr node, const NupaNodePtr& member) {
  const auto behind = FindMember(m_groupLikeList, member);
  // With members A and B, inserting X behind A gives A, X, B. The end has to be caught on its own,
  // because there is no position behind it to step to.
  const auto position = !member                           ? m_groupLikeList.begin()
                        : behind == m_groupLikeList.end() ? behind
                                                          : std::next(behind);
  m_groupLikeList.insert(position, std::move(node));
}

void NupaLGroup::AppendMember(NupaNodePtr node) { m_groupLikeList.push_back(std::move(node)); }

void NupaLGroup::RemoveMember(NupaNodePtr node) { EraseNode(m_groupLikeList, std::move(node)); }

void NupaLGroup::AddAreaContent(const NupaNodePtr& area) {
  // Lines and other children of the area are left out. Members already in the list are not looked
  // for, so adding the same area twice lists its content twice.
  if (area.Is(NodeType::Area)) std::ranges::copy_if(area->m_list, std::back_inserter(m_groupLikeList), IsContent);
}

// Members P1, a group of P2 and T, and P3 give P1, P2, T, P3. The list passed in is added to and
// not cleared.
void NupaLGroup::CollectContent(NodeList& content) const {
  for (const NupaNodePtr& member : m_groupLikeList) {
    if (IsContent(member)) content.push_back(member);
    if (const Ref<NupaLGroup> group = member.As<NupaLGroup>()) group->CollectContent(content);
  }
}

void NupaLGroup::ClearLists() {
  m_list.clear();
  m_groupLikeList.clear();
}

// The place must come in empty: its group is not reset here, and a null group is how the caller
// sees that nothing was found.
void NupaLGroup::FindGroupContaining(const NupaNodePtr& node, GroupPlace& place) const {
  for (const NupaNodePtr& member : m_groupLikeList) {
    const Ref<NupaLGroup> group = member.As<NupaLGroup>();
    if (group && group->m_groupType == L_GT_AREA) {
      NodeList content;
      group->CollectContent(content);
      // For members P1, A1, A2 and a node in A2, this returns with A2 as the group and A1 as the
      // previous member.
      if (ContainsNode(content, node)) {
        place.group = group;
        return;
      }
    } else if (group) {
      // A hit further down does not end the loop, so the reset after it clears the previous
      // member, which would belong to another level.
      group->FindGroupContaining(node, place);
    }
    // Null entries are passed over, so the previous member is the last one that was loaded.
    if (member) place.previousMember = member;
  }
  place.previousMember.reset();
}

// Goes down into each nested group before looking at the next one, so the first match in reading
// order wins.
Ref<NupaLGroup> NupaLGroup::FindGroupByType(_LE_GROUPTYPE groupType) const {
  if (m_groupType == groupType) return Self().As<NupaLGroup>();
  for (const Ref<NupaLGroup>& group : NodesOf<NupaLGroup>(m_groupLikeList)) {
    if (Ref<NupaLGroup> found = group->FindGroupByType(groupType)) return found;
  }
  return nullptr;
}

void NupaLGroup::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaLGroup\n");
  FilePrint(file, "  Group Type: %s\n", L_GetGroupTypeName(m_groupType));
  FilePrint(file, "  Level: %d\n", m_level);
  // The count includes null entries, which the lines below leave out.
  FilePrint(file, "  Grouplike List: %d\n", m_groupLikeList.size());
  for (const NupaNodePtr& member : m_groupLikeList) {
    if (member) FilePrint(file, "    %s [0x%p]\n", member->GetClassName(), member.get());
  }
}

void NupaLGroup::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddAttribute("Type", L_GetGroupTypeName(m_groupType));
  writer.AddAttribute("Level", m_level);
  // Attributes belong to the opening tag, so they are written before it is stopped, and the
  // pointer list after it.
  WriteLinkAttributes(writer, "Area", m_area, setting);
  writer.StopBeginNode("DorvuData");
  if (setting.pointers) writer.WritePointerListXml("groupLikeList", m_groupLikeList);
  writer.EndNode("DorvuData");
}
