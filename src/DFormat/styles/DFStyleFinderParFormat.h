// A paragraph format as the first style finder clusters it: within a page, and as a style across pages. Only those
// with the same character style ever merge.
#pragma once

#include "DFormat/styles/DFStyleFinderCharFormat.h"

struct DFStyleFinderParFormat : NupaParaFormat, CClusterElement {
  DFStyleFinderParFormat() = default;
  explicit DFStyleFinderParFormat(const NupaParaFormat& format, int32_t paraNumber = 0, uint32_t weight = 0)
      : NupaParaFormat(format), paraNumber(paraNumber), weight(weight) {}

  float GetDiff(const DFStyleFinderParFormat& other) const;
  static void MakeRepresentative(const CCluster<DFStyleFinderParFormat>& cluster,
                                 DFStyleFinderParFormat& representative);

  int32_t paraNumber = 0;  // on its page, from 1
  uint32_t weight = 0;
  const DFStyleFinderCharFormat* charStyle = nullptr;  // must outlive the clusterer
};

struct DFStyleConsParFormat : DFStyleFinderParFormat {
  using DFStyleFinderParFormat::DFStyleFinderParFormat;

  float GetDiff(const DFStyleConsParFormat& other) const;
  static void MakeRepresentative(const CCluster<DFStyleConsParFormat>& cluster, DFStyleConsParFormat& representative);

  LS_OBJID styleId;
  const DFStyleConsCharFormat* consCharStyle = nullptr;  // must outlive the clusterer
};

class DFParaFindClusterer : public CClusterer<DFStyleFinderParFormat> {
 private:
  double CalcMaxDist(std::optional<float> largestDiff) const override;
};

class DFConsClusterer : public CClusterer<DFStyleConsParFormat> {
 private:
  double CalcMaxDist(std::optional<float> largestDiff) const override;
};
