// A text run's format as the style finder and the heading detector cluster it.
#pragma once

#include "DFormat/cluster/Clusterer.h"
#include "DFormat/cluster/FormatVote.h"
#include "Nupa/base/NupaFormats.h"

struct CharRepr;
struct DFStyleFinderParFormat2;

// The group type of an element whose group does not matter.
inline constexpr auto kAnyGroupType = static_cast<_LE_GROUPTYPE>(8);

struct DFStyleFinderCharFormat2 : NupaCharFormat, NupaFontAttr, CClusterElement {
  float GetDiff(const DFStyleFinderCharFormat2& other) const;
  static constexpr bool kDistanceOfRepresentativesOnly = true;

  // How a cluster's members decide their representative. Each attribute's weights are sums, so the members may vote
  // in any order.
  class Vote {
   public:
    Vote();
    void Cast(const DFStyleFinderCharFormat2& member);
    // Fields without a winner keep what the representative had.
    void Decide(const CCluster<DFStyleFinderCharFormat2>& cluster, DFStyleFinderCharFormat2& representative) const;

   private:
    CharFormatVote m_format;
    WeightedVote<_LE_GROUPTYPE> m_groupType;
    WeightedVote<uint32_t> m_visibleLength;
  };

  LS_OBJID paraId;
  uint32_t runLength = 0;      // its weight
  uint32_t visibleLength = 0;  // the format of a very short run is unreliable, and its differences count less
  float meanFontSize = -1;     // of a representative
  _LE_GROUPTYPE groupType = kAnyGroupType;
  DFStyleFinderParFormat2* paraElement = nullptr;  // the one whose dominant format this is
  CharRepr* m_clusterRepr = nullptr;
};

// The distance before short runs are allowed for. `traced` says whether distances are traced (TracesDistances()).
float GetCharAttributeDiff(const DFStyleFinderCharFormat2& a, const DFStyleFinderCharFormat2& b, bool traced);

class DFCharFindClusterer2 : public CClusterer<DFStyleFinderCharFormat2> {
 private:
  double CalcMaxDist(std::optional<float> largestDiff) const override;
};
