/*
 * Applies two size limits to clustering: one only raises a warning, the other decides when a
 * growing cluster keeps its current representative.
 */
#include "DFormat/cluster/Clusterer.h"

#include "Util/DFTrace.h"
#include "morvat/Formatter.h"

namespace {

constexpr std::size_t kMaxIncrementalClusters = 250;
constexpr std::size_t kMaxRecomputedMembers = 250;

}  // namespace

void WarnOfTooManyClusters(std::size_t clusterCount) {
  if (clusterCount >= kMaxIncrementalClusters && !sts_DFNonincrementalModeEnabled) {
    DFReporter(kClusterSource).Warn("Too Much Element !");
  }
}

bool KeepsStaleRepresentative(std::size_t memberCount) {
  // With 250 members it still recomputes.
  return memberCount > kMaxRecomputedMembers && sts_DFNonincrementalModeEnabled;
}
