// A paragraph's format as the whole-document style pass clusters it.
#pragma once

#include "DFormat/cluster/DFStyleFinderCharFormat2.h"

struct DFParaInfo;

struct DFStyleFinderParFormat2 : NupaParaFormat, CClusterElement {
  // Of the paragraph formats alone. `traced` says whether distances are traced (TracesDistances()).
  float GetAttributeDiff(const DFStyleFinderParFormat2& other, bool traced) const;
  // With the distance of the dominant character formats.
  float GetDiff(const DFStyleFinderParFormat2& other) const;
  static constexpr bool kDistanceOfRepresentativesOnly = true;
  static void MakeRepresentative(const CCluster<DFStyleFinderParFormat2>& cluster,
                                 DFStyleFinderParFormat2& representative);
  // From the dominant character format, or else the store's default.
  void InitFontSize();

  LS_OBJID pageId;  // the logical page
  DFParaInfo* paraInfo = nullptr;
  int32_t fontSize = 12;
  LS_OBJID paraId;
  bool linked = false;                             // one of a chain of linked paragraphs
  uint32_t weight = 0;                             // its number of characters
  uint32_t ignoreMask = 0;                         // L_PF_ bits
  DFStyleFinderCharFormat2* charFormat = nullptr;  // the dominant one; the character clusterer owns it
  _LE_GROUPTYPE groupType = kAnyGroupType;
};

class DFParaFindClusterer2 : public CClusterer<DFStyleFinderParFormat2> {
 private:
  double CalcMaxDist(std::optional<float> largestDiff) const override;
};
