#include "editing/StoreSync.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLTable.h"
#include "dorvu/Store.h"

namespace {

struct MemberCalls {
  RECERR (*insert)(LS_OBJID group, LS_OBJID after, LS_OBJID member);
  RECERR (*remove)(LS_OBJID group, LS_OBJID member);
};

MemberCalls CallsFor(const NupaNode& content) {
  if (content.Is(NodeType::Table)) return {L_LGInsertLTableId, L_LGDeleteLTableId};
  if (content.Is(NodeType::Picture)) return {L_LGInsertLPictureId, L_LGDeleteLPictureId};
  return {L_LGInsertLParaId, L_LGDeleteLParaId};
}

// Those that the loaded page knows; the others are none of its business.
NodeList MembersInStore(const NupaLGroup& group) {
  NodeList members;
  for (const TypedObjId& id : StoreChildren(group.m_ownID, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId)) {
    if (NupaNodePtr member = FindNodeInStorage(group, id.id)) members.push_back(std::move(member));
  }
  return members;
}

// A line that was read from the store, with a range among the page's letters and neither letters nor runs of its own.
bool IsReadLine(const NupaLTextLine& line) {
  return line.IsInStore() && line.m_Parent.Is(NodeType::Para) && line.m_letters.empty() &&
         !HasChildOfType(line, NodeType::TextRun);
}

void WriteLinks(NupaNode& node) {
  if (!node.IsInStore()) return;
  node.SaveLinks();
  if (const NupaLGroup* group = node.As<NupaLGroup>()) WriteGroupMembers(*group);
  if (const NupaLTable* table = node.As<NupaLTable>()) {
    for (const NupaNodePtr& source : table->m_pTables) {
      if (source->IsInStore()) NUPA_STORE_CALL(L_LTAddPTable(table->m_ownID, source->m_ownID));
    }
  }
  for (const NupaNodePtr& child : node.m_list) WriteLinks(*child);
}

}  // namespace

void WriteNode(NupaNode& node) {
  // No edit changes the logical page's own attributes.
  if (!node.IsInStore() || node.Is(NodeType::LogPage)) return;
  if (const NupaLGroup* group = node.As<NupaLGroup>()) {
    NUPA_STORE_CALL(L_LGSetType(group->m_ownID, group->m_groupType));
    NUPA_STORE_CALL(L_LGSetLevel(group->m_ownID, group->m_level));
    return WriteGroupMembers(*group);
  }
  node.WriteAttributes();
  if (const NupaPZone* zone = node.As<NupaPZone>()) {
    const bool isText = IsPlainTextZone(zone->m_zoneType);
    if (isText || IsTableZone(zone->m_zoneType)) NUPA_STORE_CALL(L_PZSetRange(zone->m_ownID, zone->m_Range));
    if (isText) NUPA_STORE_CALL(L_PZSetLanguage(zone->m_ownID, zone->m_language));
  }
}

void WriteSubTree(NupaNode& node) {
  if (!node.Is(NodeType::LogPage)) return node.WriteTree(node.m_Parent->m_ownID, node.m_Parent->GetType());
  // The page itself would be written as a second one.
  for (const NupaNodePtr& child : node.m_list) WriteSubTree(*child);
}

void RestoreSubTree(NupaNode& node) {
  const LS_OBJID page = IdOrNull(node.FindAncestorOfType(NodeType::LogPage));
  for (const NupaNodePtr& paragraph : CollectNodesOfType(node, NodeType::Para)) {
    if (HasChildOfType(*paragraph, NodeType::TextRun)) NUPA_STORE_CALL(L_LPGClearFormats(page, paragraph->m_Range));
  }
  WriteSubTree(node);
  WriteReadLines(node);
}

// A stored line of a paragraph writes nothing of itself, but the store moved its range with every letter that an edit
// took or gave back, and a line put back on its own is made without one: the range that undo and redo restore must
// reach the store too, or the line names other letters, or none.
void WriteReadLines(NupaNode& node) {
  for (const Ref<NupaLTextLine>& line : CollectNodes<NupaLTextLine>(node)) {
    if (IsReadLine(*line)) WriteNode(*line);
  }
}

void WriteGroupMembers(const NupaLGroup& group) {
  if (!group.IsInStore()) return;
  NodeList wanted = group.m_groupLikeList;
  wanted.remove_if([&group](const NupaNodePtr& member) {
    return !IdOrNull(member) || (member.Is(NodeType::Group) && member->m_Parent != &group);
  });
  const NodeList inStore = MembersInStore(group);
  if (inStore == wanted) return;

  for (const NupaNodePtr& member : inStore) {
    if (!member.Is(NodeType::Group)) NUPA_STORE_CALL(CallsFor(*member).remove(group.m_ownID, member->m_ownID));
  }
  LS_OBJID previous;
  for (const NupaNodePtr& member : wanted) {
    if (!member.Is(NodeType::Group)) {
      NUPA_STORE_CALL(CallsFor(*member).insert(group.m_ownID, previous, member->m_ownID));
    }
    previous = member->m_ownID;
  }
}

void ReloadTextRuns(const NupaNode& root) {
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(root)) {
    if (paragraph->IsInStore()) paragraph->ReloadTextRuns();
  }
}

void ReloadLetters(NupaPhysPage& page) {
  page.Load([](L_OBJTYPE, L_OBJTYPE) { return false; });
}

void SettlePage(NupaPageHeader& page) {
  WriteLinks(page);
  ReloadTextRuns(page);
  if (page.m_physPage) ReloadLetters(*page.m_physPage);
  if (page.m_storage) page.m_storage->ReleaseUnreferencedNodes();
}
