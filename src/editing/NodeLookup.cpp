/*
 * Answers lookups on the loaded node tree without changing it; only the containers passed in are
 * filled. A search starts from ids, matched against a page's own children or a whole subtree, or
 * from a node whose parent's list is walked for an earlier sibling. The collecting functions build
 * on one another: those that take ids resolve them to objects first, and the list form gathers
 * into a set before it appends.
 */
#include "editing/NodeLookup.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"

namespace {

// A node that is not stored can carry a null id, so the test of `id` keeps a null search from
// matching one.
NupaNodePtr FindChildById(const NupaNode& parent, LS_OBJID id) {
  const auto child = std::ranges::find(parent.m_list, id, &NupaNode::m_ownID);
  return id && child != parent.m_list.end() ? *child : nullptr;
}

// Remembers the latest match until it meets the node itself: among the children Area, Font,
// Column, with a mask of Area and Column, the Column gets the Area. A node that its parent's list
// lacks gets null, even if matches were passed.
NupaNodePtr FindPrecedingSibling(const NupaNode& node, NodeTypeMask types) {
  if (!node.m_Parent) return nullptr;
  NupaNodePtr preceding;
  for (const NupaNodePtr& sibling : node.m_Parent->m_list) {
    if (sibling == &node) return preceding;
    if (types.Contains(sibling->GetType())) preceding = sibling;
  }
  return nullptr;
}

// Follows the order of `ids`, and an id given twice yields its object twice.
NodeList NamedTLOs(const NupaLogPage& page, std::span<const LS_OBJID> ids) {
  NodeList objects;
  for (const LS_OBJID id : ids) {
    if (NupaNodePtr object = FindTLO(page, id)) objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

NupaNodePtr FindNodeById(LS_OBJID id, const NupaNode& root) {
  if (!id) return nullptr;
  if (root.m_ownID == id) return root.Self();
  for (const NupaNodePtr& child : root.m_list) {
    if (NupaNodePtr match = FindNodeById(id, *child)) return match;
  }
  return nullptr;
}

NupaNodePtr FindTLO(const NupaLogPage& page, LS_OBJID id) { return FindChildById(page, id); }

Ref<NupaPZone> FindZone(const NupaPhysPage& page, LS_OBJID id) { return FindChildById(page, id).As<NupaPZone>(); }

// Filters a copy of the child list, so the page keeps its own and an id given twice still yields
// one object.
NodeList CollectTopObjectsByIds(const NupaLogPage& page, std::span<const LS_OBJID> ids) {
  NodeList objects = page.m_list;
  objects.remove_if([ids](const NupaNodePtr& object) { return std::ranges::count(ids, object->m_ownID) == 0; });
  return objects;
}

Ref<NupaLGroup> AreaGroupOf(const NupaLogPage& page, const NupaLArea& area) {
  if (Ref<NupaLGroup> group = page.FindGroupOfNode(area).group) return group;
  return area.m_groupNode && area.m_groupNode->m_Parent ? area.m_groupNode.As<NupaLGroup>() : nullptr;
}

NupaNodePtr FindPrecedingLayoutSibling(const NupaNode& node) {
  using enum NodeType;
  return FindPrecedingSibling(node, {Para, Table, Picture, Area, Column, MultiColumn, Frame, RuleLine, TextLine});
}

NupaNodePtr FindPrecedingArticleOrGroup(const NupaNode& node) {
  return FindPrecedingSibling(node, {NodeType::Article, NodeType::Group});
}

NupaNodePtr FindPrecedingSiblingOfSameKind(const NupaNode& node) {
  constexpr NodeTypeMask kOrdered{NodeType::PFrame, NodeType::PRuleLine, NodeType::PZone, NodeType::PTable};
  return kOrdered.Contains(node.GetType()) ? FindPrecedingSibling(node, {node.GetType()}) : nullptr;
}

void CollectNodesOfTLOs(const NupaLogPage& page, std::span<const LS_OBJID> ids, NodeSet& nodes, NodeType type) {
  CollectNodesOfNodesToSet(NamedTLOs(page, ids), nodes, type);
}

void CollectSelectedNodes(const NupaLogPage& page, std::span<const LS_OBJID> ids, NodeList& nodes, NodeType type) {
  CollectNodesOfNodes(NamedTLOs(page, ids), nodes, type);
}

void CollectNodesOfNodesToSet(const NodeList& sources, NodeSet& nodes, NodeType type) {
  for (const NupaNodePtr& source : sources) CollectNodesOfTypeToSet(*source, type, nodes);
}

void CollectNodesOfNodes(const NodeList& sources, NodeList& nodes, NodeType type) {
  // The set merges nodes reached from several sources, and those already listed are erased from
  // it: with A and B in `nodes` and B and C found, just C is appended.
  NodeSet found;
  CollectNodesOfNodesToSet(sources, found, type);
  for (const NupaNodePtr& known : nodes) found.erase(known);
  nodes.insert(nodes.end(), found.begin(), found.end());
}

void CollectDescendantsExceptType(const NupaNode& node, NodeType type, NodeList& found) {
  for (const NupaNodePtr& child : node.m_list) {
    if (child.Is(type)) continue;
    found.push_back(child);
    CollectDescendantsExceptType(*child, type, found);
  }
}
