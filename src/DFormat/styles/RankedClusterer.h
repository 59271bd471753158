// The clusterers of the whole-document style pass. Each cluster gets a record with its rank and, later, its style.
#pragma once

#include <vector>

#include "DFormat/cluster/DFStyleFinderParFormat2.h"
#include "Nupa/base/Ref.h"

inline constexpr int32_t kUnranked = -1;

struct CharRepr {
  DFStyleFinderCharFormat2 m_repr;
  Ref<NupaDCharStyle> m_addCharStylePtr;
  int32_t m_rank = kUnranked;  // 0 for the heaviest
};

struct ParaRepr {
  DFStyleFinderParFormat2 m_repr;
  Ref<NupaDParaStyle> m_addParaStylePtr;
  int32_t m_rank = kUnranked;
};

template <class Clusterer, class Record>
class RankedClusterer : public Clusterer {
 public:
  // Once, after `Compute`. Equal weights rank in the order of the clusters.
  void RankRepresentatives();
  // The first record of rank 0; null when there is none.
  Record* GetTopRepresentative();

  std::vector<Record> m_representatives;  // in the order of `m_clusters`
};

using RankedCharClusterer = RankedClusterer<DFCharFindClusterer2, CharRepr>;
using RankedParaClusterer = RankedClusterer<DFParaFindClusterer2, ParaRepr>;
