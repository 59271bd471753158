// Sorts lists of nodes. Ascending sorts are stable, and descending is their exact reverse: equal keys end up last
// first.
#pragma once

#include <algorithm>
#include <functional>

#include "Nupa/base/NupaNode.h"

enum class NodeKey {
  Left = 0,
  Right = 1,
  Top = 2,
  Bottom = 3,
  Width = 4,
  Height = 5,
  CharCount = 6,
  None = 7,  // the same for all nodes
  Surface = 8,
  RangeStart = 9,
};

enum class SortOrder { Ascending, Descending };

int32_t GetNodeMeasure(const NupaNode& node, NodeKey key);

// Sorts a list or vector of references by what `key`, a function or member of the node, gives.
template <class List, class Key>
void SortNodeListByKey(List& nodes, Key key, SortOrder order = SortOrder::Ascending) {
  const auto less = [&key](const auto& a, const auto& b) { return std::invoke(key, *a) < std::invoke(key, *b); };
  if constexpr (requires { nodes.reverse(); }) {
    nodes.sort(less);
    if (order == SortOrder::Descending) nodes.reverse();
  } else {
    std::stable_sort(nodes.begin(), nodes.end(), less);
    if (order == SortOrder::Descending) std::reverse(nodes.begin(), nodes.end());
  }
}

template <class List>
void SortNodesByKey(List& nodes, NodeKey key, SortOrder order = SortOrder::Ascending) {
  SortNodeListByKey(
      nodes, [key](const NupaNode& node) { return GetNodeMeasure(node, key); }, order);
}

template <class List>
List SortedByKey(List nodes, NodeKey key, SortOrder order = SortOrder::Ascending) {
  SortNodesByKey(nodes, key, order);
  return nodes;
}
