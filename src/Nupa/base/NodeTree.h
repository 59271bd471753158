// Makes nodes, links them into trees and searches trees.
//
// A node that is attached leaves its old parent's `m_list`; that parent's side lists are not touched. Nodes are taken
// by value because the call may erase the very entry they came from, and a list argument may be the nodes' present
// child list.
#pragma once

#include <algorithm>
#include <vector>

#include "Nupa/base/NupaNode.h"

// A place in a child list. Where something goes behind it, the end stands for the front.
using NodePosition = NodeList::iterator;

// Throws `RECERR::NotSupported` for a code without a class.
NupaNodePtr CreateNupaNode(NodeType type);
// The parent's new last child.
NupaNodePtr CreateChildNode(NupaNode& parent, NodeType type, LS_OBJID id = L_NULL_ID);
template <class T>
Ref<T> CreateChildNode(NupaNode& parent, LS_OBJID id = L_NULL_ID) {
  return CreateChildNode(parent, T::kType, id).template As<T>();
}
// A copy of the node with its subtree, without parent.
NupaNodePtr CloneNode(const NupaNodePtr& source);

// --- Attaching. Each gives the node the parent's storage and returns the node's place. ---

// A node that is a child already stays where it is.
NodePosition AppendChildNode(NupaNode& parent, NupaNodePtr node);
NodePosition AppendChildNodes(NupaNode& parent, const NodeList& nodes);
NodePosition PrependChildNode(NupaNode& parent, NupaNodePtr node);
// One by one, so they end up reversed.
NodePosition PrependChildNodes(NupaNode& parent, const NodeList& nodes);
// Beware: a node that is a child already goes behind the position.
NodePosition InsertChildNodeBefore(NupaNode& parent, NodePosition position, NupaNodePtr node);
NodePosition InsertChildNodeAfter(NupaNode& parent, NodePosition position, NupaNodePtr node);
// Returns the place of the last one.
NodePosition InsertChildNodesAfter(NupaNode& parent, NodePosition position, const NodeList& nodes);
// Appends when the sibling is null or no child.
NodePosition InsertChildNodeBeforeSibling(NupaNode& parent, NupaNodePtr sibling, NupaNodePtr node);
// Prepends when the sibling is null, appends when it is no child.
NodePosition InsertChildNodeAfterSibling(NupaNode& parent, NupaNodePtr sibling, NupaNodePtr node);
// Before the first child whose box does not come earlier by `RectLess`.
NodePosition InsertChildSorted(NupaNode& parent, NupaNodePtr node);
void InsertNodesOfTypeSorted(NupaNode& parent, const NodeList& nodes, NodeType type);
// Moves the first child whose box lies within the shape's box; the source's end when there is none.
NodePosition MoveChildInsideShapeSorted(NupaNode& source, NupaNode& target, const NupaShape& shape);

// --- Attaching that leaves the node's storage as it is. ---

NodePosition InsertChildBeforeSiblingPtr(NupaNode& parent, NupaNode* sibling, NupaNode* node);
NodePosition InsertChildAfterSiblingPtr(NupaNode& parent, NupaNode* sibling, NupaNode* node);
// To the end, also within the same parent.
NodePosition MoveNodeToParent(NupaNodePtr node, NupaNode& parent);
void MoveNodesToParent(const NodeList& nodes, NupaNode& parent);
void MoveNodesOfTypeToParent(const NodeList& nodes, NodeType type, NupaNode& parent);

// Out of its parent's `m_list` only; `RemoveChild` also minds the side lists.
void UnlinkNode(NupaNodePtr node);

// --- Searching. The node itself counts, and nothing below a match is searched. ---

// The node must have a parent; that parent's end when it is not listed.
NodePosition FindNodeInParent(const NupaNode& node);
NupaNodePtr FindNextSiblingOfType(const NupaNode& parent, const NupaNode& node, NodeType type);
NupaNodePtr FindFirstNodeOfType(const NupaNode& node, NodeType type);
NupaNodePtr FindLastNodeOfType(const NupaNode& node, NodeType type);
// Among the direct children.
NupaNodePtr FindChildOfType(const NupaNode& parent, NodeType type);
bool HasChildOfType(const NupaNode& parent, NodeType type);
int CountChildrenOfType(const NupaNode& parent, NodeType type);
Ref<NupaPImage> FindPageImageNode(const NupaNode& page);

// These append.
void CollectNodesOfType(const NupaNode& node, NodeType type, NodeList& found);
void CollectNodesOfTypes(const NupaNode& node, NodeTypeMask types, NodeList& found);
void CollectNodesOfTypeToSet(const NupaNode& node, NodeType type, NodeSet& found);
void CollectNodesOfTypesToSet(const NupaNode& node, NodeTypeMask types, NodeSet& found);
// The stop type bars only the node itself and its direct children.
void CollectNodesOfTypeOutside(const NupaNode& node, NodeType type, NodeType stopType, NodeList& found);

NodeList CollectNodesOfType(const NupaNode& node, NodeType type);
NodeList CollectNodesOfTypes(const NupaNode& node, NodeTypeMask types);

// The same searches with typed results: `for (const auto& area : CollectNodes<NupaLArea>(frame))`. The first appends.
template <class T>
void CollectNodes(const NupaNode& node, std::vector<Ref<T>>& found) {
  if (node.Is(T::kType)) {
    found.push_back(node.Self().template As<T>());
    return;
  }
  for (const NupaNodePtr& child : node.m_list) CollectNodes(*child, found);
}
template <class T>
std::vector<Ref<T>> CollectNodes(const NupaNode& node) {
  std::vector<Ref<T>> found;
  CollectNodes(node, found);
  return found;
}
template <class T>
Ref<T> FindFirstNode(const NupaNode& node) {
  return FindFirstNodeOfType(node, T::kType).template As<T>();
}
template <class T>
Ref<T> FindLastNode(const NupaNode& node) {
  return FindLastNodeOfType(node, T::kType).template As<T>();
}

// --- Any list of references. ---

template <class List>
bool ContainsNode(const List& list, const NupaNodePtr& node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}
// Its first entry only.
template <class List>
bool EraseNode(List& list, NupaNodePtr node) {
  const auto entry = std::find(list.begin(), list.end(), node);
  if (entry == list.end()) return false;
  list.erase(entry);
  return true;
}
