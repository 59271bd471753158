/*
 * Climbs from a node to its ancestors, reading each parent before the child is discarded.
 */
#include "ReadOrder/shared/RemoveEmptyNodeChain.h"

#include "Nupa/layout/SideLists.h"

void RemoveEmptyNodeChain(NupaNodePtr node, NodeType stopType) {
  while (node && !node.Is(stopType) && node->m_list.empty()) DiscardNode(std::exchange(node, node->m_Parent));
}
