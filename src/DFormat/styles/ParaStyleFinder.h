// Clusters paragraph formats on their own, without a page. A cluster counts by the number of its members.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "DFormat/styles/KnownFormats.h"

class ParaStyleFinder {
 public:
  struct ParaDiff {
    int32_t cluster = 0;
    NupaParaFormat format;  // what differs from the cluster's representative
  };
  struct Representative {
    NupaParaFormat format;
    bool turnedDown = false;  // small, and unlike all of the known formats, of which there were some
  };

  // Both report their own failures.
  RECERR AddParaFormat(int32_t id, const NupaParaFormat& format, uint32_t weight);
  RECERR Compute(const KnownParaFormats& knownParaFormats);

  // Nothing for an id whose cluster makes no style.
  std::optional<ParaDiff> GetParaDiff(int32_t id);
  Representative GetRepresentative(int32_t cluster);

 private:
  void JudgeCluster(int32_t index, const KnownParaFormats& known);

  DFParaFindClusterer m_clusterer;
  std::map<int32_t, int32_t> m_clusterOfId;
  std::map<int32_t, const DFStyleFinderParFormat*> m_elementOfId;
  uint32_t m_formatCount = 0;
  std::vector<bool> m_turnedDown;
};
