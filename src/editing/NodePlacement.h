// Puts nodes into the tree and the store together, so that the two keep one order. Nothing is recorded or reported
// here; see Edits.h.
#pragma once

#include "Nupa/base/Ref.h"

// Right behind `prevSibling`, or first without one. In a group `prevSibling` is a member, elsewhere a child of any
// type.
struct NodePlace {
  NupaNodePtr parent;
  NupaNodePtr prevSibling;
};

// These three need a node with a parent, or a parent.
NodePlace PlaceOf(const NupaNode& node);
NodePlace PlaceBehind(const NupaNode& node);
NodePlace PlaceAtEnd(const NupaNode& parent);

// For a node that is not stored: it is written with its subtree.
void AttachNode(const NupaNodePtr& node, const NodePlace& place);
// The node keeps its subtree, and all of them lose their ids.
void DetachNode(NupaNodePtr node);
// For a stored node, which keeps its id.
void MoveNode(NupaNodePtr node, NodePlace place);
