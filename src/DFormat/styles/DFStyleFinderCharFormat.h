// A character format as the first style finder clusters it.
#pragma once

#include "DFormat/cluster/Clusterer.h"
#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/Ref.h"

struct DFStyleFinderCharFormat : NupaCharFormat, NupaFontAttr, CClusterElement {
  DFStyleFinderCharFormat() = default;
  // The font may be null.
  DFStyleFinderCharFormat(const NupaCharFormat& format, const NupaLFont* font);
  explicit DFStyleFinderCharFormat(const NupaLCharStyle& style);

  float GetDiff(const DFStyleFinderCharFormat& other) const;
  static void MakeRepresentative(const CCluster<DFStyleFinderCharFormat>& cluster,
                                 DFStyleFinderCharFormat& representative);

  int32_t paraNumber = 0;  // on its page, from 1
  uint32_t weight = 0;
};

struct DFStyleConsCharFormat : DFStyleFinderCharFormat {
  explicit DFStyleConsCharFormat(const NupaDCharStyle& style);
};

// By format, then by font.
struct DFStyleFinderCharFormatLess {
  bool operator()(const DFStyleFinderCharFormat& a, const DFStyleFinderCharFormat& b) const;
};

class DFCharFindClusterer : public CClusterer<DFStyleFinderCharFormat> {
 private:
  double CalcMaxDist(std::optional<float> largestDiff) const override;
};
