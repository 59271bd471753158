/*
 * Changes the tree first and the store second, because the stored node to follow is worked out
 * from the neighbours in the tree. A place is computed while its parent and sibling still stand,
 * then handed to AttachNode or MoveNode. Both go through EnterTree, which takes the node out of
 * its old position before it links the new one, and both take back the tree change when the store
 * refuses the insert.
 */
#include "editing/NodePlacement.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLGroup.h"
#include "editing/StoreSync.h"

namespace {

// A node's children share one list; the store keeps several.
enum class StoreList { Main, ExtraFrames, Articles, Zones, Unordered };

StoreList StoreListOf(const NupaNode& parent, const NupaNode& node) {
  switch (node.GetType()) {
    case NodeType::Frame:
      return parent.Is(NodeType::LogPage) && node.As<NupaLFramed>()->m_extraFrame ? StoreList::ExtraFrames
                                                                                  : StoreList::Main;
    case NodeType::Article:
      return parent.Is(NodeType::LogPage) ? StoreList::Articles : StoreList::Main;
    case NodeType::PZone:
      return StoreList::Zones;
    case NodeType::Font:
    case NodeType::CharStyle:
    case NodeType::ParaStyle:
    case NodeType::FieldCode:
    case NodeType::CrossRef:
      return StoreList::Unordered;
    default:
      return StoreList::Main;
  }
}

const NodeList& OrderOf(const NupaNode& parent) {
  const NupaLGroup* group = parent.As<NupaLGroup>();
  return group ? group->m_groupLikeList : parent.m_list;
}

// The node must have a parent. If the parent's order lacks the node, the loop runs to the end and
// gives the last accepted entry of all.
template <class Accept>
NupaNodePtr LastBefore(const NupaNode& node, Accept accept) {
  NupaNodePtr last;
  for (const NupaNodePtr& sibling : OrderOf(*node.m_Parent)) {
    if (sibling == &node) break;
    if (sibling && accept(*sibling)) last = sibling;
  }
  return last;
}

// The tree mixes what the store keeps apart, so the sibling right before may be in another list.
// With stored page children Area, Article, Column, the Column follows the Area and the Article
// follows nothing.
NupaNodePtr PredecessorInStore(const NupaNode& node) {
  const NupaNode& parent = *node.m_Parent;
  return LastBefore(node, [&](const NupaNode& sibling) {
    return sibling.IsInStore() && StoreListOf(parent, sibling) == StoreListOf(parent, node);
  });
}

void LeaveTree(const NupaNodePtr& node) {
  // The group is reached through the parent link, so its member list is cleared of the node before
  // that link is cut.
  if (const Ref<NupaLGroup> group = node->m_Parent.As<NupaLGroup>()) group->RemoveMember(node);
  UnlinkNode(node);
}

void EnterGroup(NupaLGroup& group, const NupaNodePtr& node, const NupaNodePtr& previous) {
  // A node can be a member without being a child of the group; taking it out first keeps it from
  // being listed twice.
  group.RemoveMember(node);
  // The store must know the member that the node is to follow.
  WriteGroupMembers(group);
  group.InsertMemberAfter(node, previous);

  // Appending makes the group the parent, which LastBefore reads. Members with another parent are
  // not in the child list, so the node then goes behind the nearest earlier member that is a
  // child.
  AppendChildNode(group, node);
  const auto isChild = [&group](const NupaNode& member) { return member.m_Parent == &group; };
  InsertChildNodeAfterSibling(group, LastBefore(*node, isChild), node);
}

void EnterTree(const NupaNodePtr& node, const NodePlace& place) {
  LeaveTree(node);
  if (NupaLGroup* group = place.parent->As<NupaLGroup>()) return EnterGroup(*group, node, place.prevSibling);
  InsertChildNodeAfterSibling(*place.parent, place.prevSibling, node);
}

}  // namespace

NodePlace PlaceOf(const NupaNode& node) {
  if (!node.m_Parent) return {};
  // A stored paragraph's runs are read again from the store after every command: a field or cross-reference placed
  // behind one would find it gone and come back last, and a paragraph's fields and references would come back in
  // another order.
  const bool passRuns = node.Is(NodeType::FieldCode) || node.Is(NodeType::CrossRef);
  return {node.m_Parent, LastBefore(node, [passRuns](const NupaNode& sibling) {
            return !passRuns || !sibling.Is(NodeType::TextRun);
          })};
}

NodePlace PlaceBehind(const NupaNode& node) { return {node.m_Parent, node.Self()}; }

NodePlace PlaceAtEnd(const NupaNode& parent) {
  NodePlace place{parent.Self(), nullptr};
  for (const NupaNodePtr& last : OrderOf(parent)) {
    if (last) place.prevSibling = last;
  }
  return place;
}

void AttachNode(const NupaNodePtr& node, const NodePlace& place) {
  EnterTree(node, place);
  try {
    // Cells come with their table's grid.
    if (!node.Is(NodeType::Cell) && !node.Is(NodeType::PCell)) {
      node->InsertInStore(place.parent, PredecessorInStore(*node));
    }
  } catch (...) {
    LeaveTree(node);
    throw;
  }
  WriteSubTree(*node);
}

// Taken by value, since a caller's reference may be the very list entry that LeaveTree removes;
// the copy keeps the node alive to the end.
void DetachNode(NupaNodePtr node) {
  LeaveTree(node);
  if (node->IsInStore()) node->DeleteInStore();
  node->ClearStoreIds();
}

void MoveNode(NupaNodePtr node, NodePlace place) {
  // A node cannot follow itself: EnterTree would unlink the sibling that it then needs.
  if (place.prevSibling == node) return;
  // Read before EnterTree gives the old place up, so that a failed store move can put the tree
  // back.
  const NodePlace origin = PlaceOf(*node);
  EnterTree(node, place);
  try {
    ThrowIfFailed(node->SaveAndInsertThis(place.parent, PredecessorInStore(*node)));
  } catch (...) {
    if (origin.parent) EnterTree(node, origin);
    throw;
  }
}
