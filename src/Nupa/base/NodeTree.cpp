#include "Nupa/base/NodeTree.h"

#include <iterator>

#include "Nupa/physical/NupaPImage.h"

namespace {

NodePosition FindEntry(NupaNode& parent, const NupaNodePtr& node) {
  return std::find(parent.m_list.begin(), parent.m_list.end(), node);
}

// Puts the node in front of the position. Its entry moves with it, so places that a caller holds stay valid.
NodePosition Link(NupaNode& parent, NodePosition position, const NupaNodePtr& node) {
  const NupaNodePtr oldParent = std::exchange(node->m_Parent, &parent);
  if (oldParent) {
    if (const NodePosition entry = FindEntry(*oldParent, node); entry != oldParent->m_list.end()) {
      parent.m_list.splice(position, oldParent->m_list, entry);
      return entry;
    }
  }
  return parent.m_list.insert(position, node);
}

NodePosition Attach(NupaNode& parent, NodePosition position, const NupaNodePtr& node) {
  const NodePosition entry = Link(parent, position, node);
  node->SetStorage(parent.m_storage);
  return entry;
}

template <class Nodes>
void Collect(const NupaNode& node, NodeTypeMask types, Nodes& found) {
  if (types.Contains(node.GetType())) {
    found.insert(found.end(), node.Self());
    return;
  }
  for (const NupaNodePtr& child : node.m_list) Collect(*child, types, found);
}

}  // namespace

NupaNodePtr CreateChildNode(NupaNode& parent, NodeType type, LS_OBJID id) {
  NupaNodePtr node = CreateNupaNode(type);
  node->m_ownID = id;
  AppendChildNode(parent, node);
  return node;
}

NupaNodePtr CloneNode(const NupaNodePtr& source) {
  NupaNodePtr clone = CreateNupaNode(source->GetType());
  clone->Copy(source);
  return clone;
}

NodePosition AppendChildNode(NupaNode& parent, NupaNodePtr node) {
  if (node->m_Parent == &parent) {
    if (const NodePosition entry = FindEntry(parent, node); entry != parent.m_list.end()) return entry;
  }
  return Attach(parent, parent.m_list.end(), node);
}

NodePosition AppendChildNodes(NupaNode& parent, const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AppendChildNode(parent, node);
  return parent.m_list.empty() ? parent.m_list.end() : std::prev(parent.m_list.end());
}

NodePosition PrependChildNode(NupaNode& parent, NupaNodePtr node) {
  return Attach(parent, parent.m_list.begin(), node);
}

NodePosition PrependChildNodes(NupaNode& parent, const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) PrependChildNode(parent, node);
  return parent.m_list.begin();
}

NodePosition InsertChildNodeBefore(NupaNode& parent, NodePosition position, NupaNodePtr node) {
  if (node->m_Parent == &parent && position != parent.m_list.end()) ++position;
  return Attach(parent, position, node);
}

NodePosition InsertChildNodeAfter(NupaNode& parent, NodePosition position, NupaNodePtr node) {
  if (position == parent.m_list.end()) return PrependChildNode(parent, node);
  if (++position == parent.m_list.end()) return AppendChildNode(parent, node);
  return Attach(parent, position, node);
}

NodePosition InsertChildNodesAfter(NupaNode& parent, NodePosition position, const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) position = InsertChildNodeAfter(parent, position, node);
  return position;
}

NodePosition InsertChildNodeBeforeSibling(NupaNode& parent, NupaNodePtr sibling, NupaNodePtr node) {
  const NodePosition position = FindEntry(parent, sibling);
  return position == parent.m_list.end() ? AppendChildNode(parent, node) : Attach(parent, position, node);
}

NodePosition InsertChildNodeAfterSibling(NupaNode& parent, NupaNodePtr sibling, NupaNodePtr node) {
  if (!sibling) return PrependChildNode(parent, node);
  const NodePosition position = FindEntry(parent, sibling);
  return position == parent.m_list.end() ? AppendChildNode(parent, node) : Attach(parent, std::next(position), node);
}

NodePosition InsertChildSorted(NupaNode& parent, NupaNodePtr node) {
  const NodePosition position = std::ranges::find_if_not(
      parent.m_list, [&](const NupaNodePtr& child) { return RectLess(child->Box(), node->Box()); });
  return InsertChildNodeBefore(parent, position, node);
}

void InsertNodesOfTypeSorted(NupaNode& parent, const NodeList& nodes, NodeType type) {
  for (const NupaNodePtr& node : NodesOf(nodes)) {
    if (node.Is(type)) InsertChildSorted(parent, node);
  }
}

NodePosition MoveChildInsideShapeSorted(NupaNode& source, NupaNode& target, const NupaShape& shape) {
  const NodePosition inside = std::ranges::find_if(
      source.m_list, [&](const NupaNodePtr& child) { return Contains(shape.boundingRect, child->Box()); });
  return inside == source.m_list.end() ? inside : InsertChildSorted(target, *inside);
}

NodePosition InsertChildBeforeSiblingPtr(NupaNode& parent, NupaNode* sibling, NupaNode* node) {
  const NodePosition position = FindEntry(parent, sibling);
  return position == parent.m_list.end() ? AppendChildNode(parent, node) : Link(parent, position, node);
}

NodePosition InsertChildAfterSiblingPtr(NupaNode& parent, NupaNode* sibling, NupaNode* node) {
  if (!sibling) return PrependChildNode(parent, node);
  NodePosition position = FindEntry(parent, sibling);
  if (position == parent.m_list.end()) return AppendChildNode(parent, node);
  return ++position == parent.m_list.end() ? Attach(parent, position, node) : Link(parent, position, node);
}

NodePosition MoveNodeToParent(NupaNodePtr node, NupaNode& parent) { return Link(parent, parent.m_list.end(), node); }

void MoveNodesToParent(const NodeList& nodes, NupaNode& parent) {
  for (const NupaNodePtr& node : NodesOf(nodes)) MoveNodeToParent(node, parent);
}

void MoveNodesOfTypeToParent(const NodeList& nodes, NodeType type, NupaNode& parent) {
  for (const NupaNodePtr& node : NodesOf(nodes)) {
    if (node.Is(type)) MoveNodeToParent(node, parent);
  }
}

void UnlinkNode(NupaNodePtr node) {
  if (const NupaNodePtr parent = std::exchange(node->m_Parent, nullptr)) EraseNode(parent->m_list, node);
}

NodePosition FindNodeInParent(const NupaNode& node) { return FindEntry(*node.m_Parent, node.Self()); }

NupaNodePtr FindNextSiblingOfType(const NupaNode& parent, const NupaNode& node, NodeType type) {
  bool passed = false;
  for (const NupaNodePtr& child : parent.m_list) {
    if (passed && child.Is(type)) return child;
    passed |= child == &node;
  }
  return nullptr;
}

NupaNodePtr FindFirstNodeOfType(const NupaNode& node, NodeType type) {
  if (node.Is(type)) return node.Self();
  for (const NupaNodePtr& child : node.m_list) {
    if (NupaNodePtr match = FindFirstNodeOfType(*child, type)) return match;
  }
  return nullptr;
}

NupaNodePtr FindLastNodeOfType(const NupaNode& node, NodeType type) {
  if (node.Is(type)) return node.Self();
  for (auto child = node.m_list.rbegin(); child != node.m_list.rend(); ++child) {
    if (NupaNodePtr match = FindLastNodeOfType(**child, type)) return match;
  }
  return nullptr;
}

NupaNodePtr FindChildOfType(const NupaNode& parent, NodeType type) {
  for (const NupaNodePtr& child : parent.m_list) {
    if (child.Is(type)) return child;
  }
  return nullptr;
}

bool HasChildOfType(const NupaNode& parent, NodeType type) { return FindChildOfType(parent, type) != nullptr; }

int CountChildrenOfType(const NupaNode& parent, NodeType type) {
  return static_cast<int>(
      std::ranges::count_if(parent.m_list, [type](const NupaNodePtr& child) { return child.Is(type); }));
}

Ref<NupaPImage> FindPageImageNode(const NupaNode& page) {
  return FindChildOfType(page, NodeType::PImage).As<NupaPImage>();
}

void CollectNodesOfType(const NupaNode& node, NodeType type, NodeList& found) { Collect(node, {type}, found); }

void CollectNodesOfTypes(const NupaNode& node, NodeTypeMask types, NodeList& found) { Collect(node, types, found); }

void CollectNodesOfTypeToSet(const NupaNode& node, NodeType type, NodeSet& found) { Collect(node, {type}, found); }

void CollectNodesOfTypesToSet(const NupaNode& node, NodeTypeMask types, NodeSet& found) { Collect(node, types, found); }

void CollectNodesOfTypeOutside(const NupaNode& node, NodeType type, NodeType stopType, NodeList& found) {
  if (node.Is(stopType)) return;
  if (node.Is(type)) return found.push_back(node.Self());
  for (const NupaNodePtr& child : node.m_list) {
    if (!child.Is(stopType)) CollectNodesOfType(*child, type, found);
  }
}

NodeList CollectNodesOfType(const NupaNode& node, NodeType type) { return CollectNodesOfTypes(node, {type}); }

NodeList CollectNodesOfTypes(const NupaNode& node, NodeTypeMask types) {
  NodeList found;
  Collect(node, types, found);
  return found;
}
