// The first style finder: makes one page's character and paragraph styles from the formats that are common on it. It
// works on the element model alone, and knows paragraphs by their `m_tempID`.
#pragma once

#include <map>

#include "DFormat/styles/KnownFormats.h"

struct PageStyleRequest {
  bool characterStyles = true;
  bool paragraphStyles = true;  // without them the page stays as it is
  KnownParaFormats knownParaFormats;
  KnownCharFormats knownCharFormats;
  // For the paragraphs that no cluster's style covers. They lose their own format to it, or are otherwise left alone.
  bool createDefaultStyle = true;
};

class OriPageStyleFinder {
 public:
  static constexpr uint32_t kWeighByLength = 0xFFFFFFFF;

  // Enters the paragraph and its dominant character format. The weight is that of the paragraph and of each run.
  void FindCharStyles(NupaLPara& para, uint32_t weight);
  // Once, after the last paragraph. Reports its own failures.
  RECERR FindStyles(NupaLogPage& page, const PageStyleRequest& request);

 private:
  // Both by paragraph number. The formats belong to the clusterer.
  using CharFormatsOfParas = std::map<int32_t, const DFStyleFinderCharFormat*>;
  using StylesOfParas = std::map<int32_t, Ref<NupaLParaStyle>>;

  bool AddDominantCharFormat(const NupaLPara& para, uint32_t weight);
  CharFormatsOfParas ClusterCharFormats(const KnownCharFormats& known);
  StylesOfParas CreateParaStyles(NupaLogPage& page, const CharFormatsOfParas& charFormats,
                                 const KnownParaFormats& known) const;
  void ApplyStyles(NupaLogPage& page, const StylesOfParas& styles, bool createDefaultStyle) const;

  template <class Cluster, class Known>
  bool DeservesStyle(Cluster& cluster, const Known& known) const;

  DFCharFindClusterer m_clusterer;
  std::map<int32_t, Ref<NupaLPara>> m_unstyledParas;  // those without a dominant format
  std::map<Ref<NupaLPara>, uint32_t> m_paraWeights;
  uint32_t m_totalWeight = 0;
};

// Does nothing unless "Formatter.df.oriStyleFinderEnabled" is on.
RECERR RunOriStyleFinder(OriPageStyleFinder& finder, NupaLogPage& page, const PageStyleRequest& request);
