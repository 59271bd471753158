/*
 * Ranks the clusters of a computed clusterer by weight, keeping one record for each at the same
 * index.
 */
#include "DFormat/styles/RankedClusterer.h"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace {

uint32_t WeightOf(const CharRepr& record) { return record.m_repr.runLength; }
uint32_t WeightOf(const ParaRepr& record) { return record.m_repr.weight; }

}  // namespace

template <class Clusterer, class Record>
void RankedClusterer<Clusterer, Record>::RankRepresentatives() {
  // Sized once, before pointers to the records are handed out. Resizing it later would leave
  // `m_clusterRepr` and the ranking dangling.
  m_representatives.assign(this->m_clusters.size(), Record());
  std::vector<Record*> ranking;
  for (size_t i = 0; i < m_representatives.size(); ++i) {
    auto& cluster = this->m_clusters[i];
    Record& record = m_representatives[i];
    if constexpr (std::is_same_v<Record, CharRepr>) {
      for (DFStyleFinderCharFormat2* member : cluster) member->m_clusterRepr = &record;
    }
    // The record stays unranked, but its place is kept so that the indexes match.
    if (!cluster.UpdateRepresentative()) continue;
    record.m_repr = cluster.m_repr;
    ranking.push_back(&record);
  }
  // Weights of 5, 9 and 9 get the ranks 2, 0 and 1.
  std::ranges::stable_sort(ranking, std::greater(), [](const Record* record) { return WeightOf(*record); });
  for (int32_t rank = 0; Record * record : ranking) record->m_rank = rank++;
}

template <class Clusterer, class Record>
Record* RankedClusterer<Clusterer, Record>::GetTopRepresentative() {
  const auto top = std::ranges::find(m_representatives, 0, &Record::m_rank);
  return top == m_representatives.end() ? nullptr : &*top;
}

// The member bodies are in this source file, so each combination in use has to be instantiated
// here.
template class RankedClusterer<DFCharFindClusterer2, CharRepr>;
template class RankedClusterer<DFParaFindClusterer2, ParaRepr>;
