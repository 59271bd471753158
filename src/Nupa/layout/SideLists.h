// What columns, multi-columns and frames share in keeping their children and side lists.
#pragma once

#include <algorithm>

#include "Nupa/base/NodeTree.h"

// A copy of any list of references, for the operations that take a `NodeList`.
template <class List>
NodeList ToNodeList(const List& nodes) {
  return NodeList(nodes.begin(), nodes.end());
}

// Out of its parent's child list and side lists. A node without parent is left alone.
void RemoveFromParent(NupaNodePtr node);
// The same, and then the subtree is dismantled.
void DiscardNode(NupaNodePtr node);
// `DetachFromParent` of any of the five layout classes; other nodes are left alone.
void DetachLayoutNode(NupaNodePtr node, bool removeEmptied);
// Adds the node to the right side list of a frame, a multi-column or (behind the sibling) a column. Any other container
// takes nothing.
void HandToContainer(NupaNode& container, NupaNodePtr node, NupaNodePtr columnSibling);

// Merges the direction of a node that is about to enter a container, and still has its old ancestors, into the
// container's `direction`. The first member also decides how the container is turned.
void MergeIncomingDirection(NupaNode& container, _LE_TEXTDIRECTION& direction, bool isFirst, const NupaNode& node);

// Last when the sibling is not listed.
template <class List>
void InsertEntryAfter(List& list, const NupaNodePtr& sibling, typename List::value_type node) {
  const auto entry = std::find(list.begin(), list.end(), sibling);
  list.insert(entry == list.end() ? entry : std::next(entry), std::move(node));
}

// The place behind which a node goes in order to stand in front of `position`: the end when that is the first.
inline NodePosition PositionBefore(NodeList& list, NodePosition position) {
  return position == list.begin() ? list.end() : std::prev(position);
}

// The nearest nodes of the types below the container, also when it has one of the types itself.
NodeList CollectContent(const NupaNode& container, NodeTypeMask types);
// No node starts above the end of the one before it.
bool IsStacked(const NodeList& nodes);
// Around the nodes with their distances from text; zeroed when there are none.
tagRECT UnionOfLayoutBoxes(const NodeList& nodes);
