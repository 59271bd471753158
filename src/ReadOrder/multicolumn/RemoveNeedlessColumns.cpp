#include "ReadOrder/multicolumn/RemoveNeedlessColumns.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLMultiColumn.h"

namespace {

// Trimming starts from the top of the page: elsewhere the choice of the largest column decides alone.
constexpr int32_t kTrimStart = 0;

using Clusters = std::vector<NodeList>;
using Edge = int32_t tagRECT::*;

// The columns come from left to right; those whose x-ranges chain into each other form a cluster.
Clusters ClusterColumns(const ColumnList& columns) {
  Clusters clusters;
  int32_t right = 0;
  for (const Ref<NupaLColumn>& column : columns) {
    if (right <= column->Box().left) clusters.emplace_back();
    if (clusters.empty()) continue;
    clusters.back().push_back(column);
    right = std::max(right, column->Box().right);
  }
  return clusters;
}

// The columns of the first crowded clusters that a lone column follows.
template <class Iterator>
NodeList CrowdBeforeLoneColumn(Iterator cluster, Iterator end) {
  NodeList crowd;
  for (; cluster != end; ++cluster) {
    if (cluster->size() > 1) {
      crowd.insert(crowd.begin(), cluster->begin(), cluster->end());
    } else if (!crowd.empty()) {
      return crowd;
    }
  }
  return {};
}

// Removes the columns that hang together from the start, if a gap follows them.
void TrimCrowd(NupaLMultiColumn& multiColumn, NodeList crowd, Edge nearEdge, Edge farEdge) {
  SortNodeListByKey(crowd, [nearEdge](const NupaNode& column) { return column.Box().*nearEdge; });
  int32_t reference = kTrimStart;
  for (auto entry = crowd.begin(); entry != crowd.end(); ++entry) {
    if ((*entry)->Box().*nearEdge > reference) {
      multiColumn.RemoveColumns(NodeList(crowd.begin(), entry));
      return;
    }
    reference = (*entry)->Box().*farEdge;
  }
}

void KeepLargest(NupaLMultiColumn& multiColumn, NodeList cluster) {
  const auto largest = std::max_element(cluster.begin(), cluster.end(), [](const auto& a, const auto& b) {
    return RectSurface(a->Box()) < RectSurface(b->Box());
  });
  if (HasSurface((*largest)->Box())) cluster.erase(largest);
  multiColumn.RemoveColumns(cluster);
}

}  // namespace

void RemoveNeedlessColumns(NupaLMultiColumn& multiColumn) {
  SortNodesByKey(multiColumn.m_columns, NodeKey::Left);
  const Clusters clusters = ClusterColumns(multiColumn.m_columns);
  TrimCrowd(multiColumn, CrowdBeforeLoneColumn(clusters.begin(), clusters.end()), &tagRECT::top, &tagRECT::bottom);
  TrimCrowd(multiColumn, CrowdBeforeLoneColumn(clusters.rbegin(), clusters.rend()), &tagRECT::bottom, &tagRECT::top);
  for (const NodeList& cluster : clusters) {
    if (cluster.size() > 1) KeepLargest(multiColumn, cluster);
  }
}
