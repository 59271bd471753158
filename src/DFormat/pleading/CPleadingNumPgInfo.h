// The line numbers of one page as they are clustered: pages that are numbered alike can share one set of numbers.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "DFormat/cluster/Clusterer.h"
#include "DFormat/core/DFParaInfo.h"
#include "Util/DFTrace.h"

inline constexpr char kPleadingSource[] = "DFormat/PleadingNumbers";
inline constexpr DFReporter kPleadingReporter(kPleadingSource);

// Records of a page's `m_tempparas`.
using NumberParas = std::vector<const DFParaInfo*>;

struct CPleadingNumPgInfo : CClusterElement {
  static constexpr int32_t kNoCluster = -1;

  // Measures the features of `paras`. A failure of the store is thrown.
  void ScanPage();

  float GetDiff(const CPleadingNumPgInfo& other) const;
  static void MakeRepresentative(const CCluster<CPleadingNumPgInfo>& cluster, CPleadingNumPgInfo& representative);

  LS_OBJID pageId;
  int32_t clusterIndex = kNoCluster;
  NumberParas paras;

  // Each is 0 when it was not measured.
  int32_t numStart = 0;
  int32_t numEnd = 0;
  int32_t numIncr = 0;
  int32_t fontSize = 0;
  int32_t spacing = 0;  // the usual gap between two numbers
};

class CPleadingNumPgInfoConsClusterer : public CClusterer<CPleadingNumPgInfo> {
 private:
  double CalcMaxDist(std::optional<float>) const override { return 1; }
};

// The digits with which the text begins.
std::optional<int32_t> ParseLeadingNumber(std::u16string_view text);
// How many numbers are one more than the positive number before them.
uint32_t CountConsecutiveNumbers(const NumberParas& paras);
// The value met most often, the smallest of equally frequent ones; 0 for none.
int32_t MostFrequent(std::span<const int32_t> values);
