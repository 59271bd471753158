// Finds the nodes that a command names. A top-level object (TLO) is a child of the logical page. What is not found is
// null, or is left out.
#pragma once

#include <span>

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"

// The top-level objects that take room on the page, unlike its articles, fonts and styles.
inline constexpr NodeTypeMask kLayoutTLOs{NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::Frame,
                                          NodeType::RuleLine};

// The root counts. The null id names nothing.
NupaNodePtr FindNodeById(LS_OBJID id, const NupaNode& root);
NupaNodePtr FindTLO(const NupaLogPage& page, LS_OBJID id);
Ref<NupaPZone> FindZone(const NupaPhysPage& page, LS_OBJID id);
// In the order of the page.
NodeList CollectTopObjectsByIds(const NupaLogPage& page, std::span<const LS_OBJID> ids);

// By the area's content; for an area without any, the group that was made for it while that is still in the page,
// which would otherwise stay behind when the area is deleted, naming an area that is gone. May be null.
Ref<NupaLGroup> AreaGroupOf(const NupaLogPage& page, const NupaLArea& area);

// The nearest earlier sibling of the kind. The last is for physical frames, rule lines, zones and tables only.
NupaNodePtr FindPrecedingLayoutSibling(const NupaNode& node);
NupaNodePtr FindPrecedingArticleOrGroup(const NupaNode& node);
NupaNodePtr FindPrecedingSiblingOfSameKind(const NupaNode& node);

// The nodes of a type in the named top-level objects, or in the sources. The list forms append those that the list
// lacks, in the order of their creation.
void CollectNodesOfTLOs(const NupaLogPage& page, std::span<const LS_OBJID> ids, NodeSet& nodes, NodeType type);
void CollectSelectedNodes(const NupaLogPage& page, std::span<const LS_OBJID> ids, NodeList& nodes, NodeType type);
void CollectNodesOfNodesToSet(const NodeList& sources, NodeSet& nodes, NodeType type);
void CollectNodesOfNodes(const NodeList& sources, NodeList& nodes, NodeType type);

// Depth first, without the node itself and without the subtrees of that type.
void CollectDescendantsExceptType(const NupaNode& node, NodeType type, NodeList& found);

constexpr bool AcceptAnyNodeType(NodeType) { return true; }
constexpr bool IsNotWordType(NodeType type) { return type != NodeType::Word; }
