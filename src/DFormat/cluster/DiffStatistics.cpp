/*
 * Writes attribute differences to the cluster trace, singly as they are recorded and as totals in
 * a table. Each DiffStatistics enters itself in a shared map when it is constructed, and
 * DumpDiffStatistics walks that map in the order of the names.
 */
#include "DFormat/cluster/DiffStatistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "DFormat/cluster/ClusterTrace.h"
#include "DFormat/cluster/DiffMatrix.h"

namespace {

constexpr std::size_t kTableWidth = 74;

// Filled while the library is loaded.
std::map<std::string_view, const DiffStatistics*>& AllStatistics() {
  // Built on first use, so static objects in other source files can register whatever the order of
  // their initialization.
  static std::map<std::string_view, const DiffStatistics*> all;
  return all;
}

}  // namespace

// The map holds a view of the name and a bare pointer, and nothing removes them, so both must
// outlive the last dump. Of two objects with the same name only the first is listed.
DiffStatistics::DiffStatistics(const char* name) : m_name(name) { AllStatistics().emplace(name, this); }

void DiffStatistics::TraceDiff(float diff) {
  if (diff < 0.001) {
    kClusterTrace.Piece(kTraceDistances, "0 ");
  } else if (diff < 0.999) {
    kClusterTrace.Piece(kTraceDistances, ".%.0f ", diff * 10);
  } else {
    kClusterTrace.Piece(kTraceDistances, "%.1f ", diff);
  }
}

void DiffStatistics::TraceInfinite() const { kClusterTrace.Piece(kTraceDistances, "%s ", m_name); }

void DiffStatistics::Dump() const {
  // Each counter is read once, so the test and the printed row use the same values.
  const uint32_t count = m_count;
  const uint32_t infCount = m_infCount;
  const float diffSum = m_diffSum;
  // This also leaves out an attribute whose differences were all zero, however many were counted.
  if (infCount == 0 && diffSum == 0) return;
  kClusterTrace.Line(kTraceSummary, "%26s:\t  %d\t|\t%.1f\t|\t%d\t|\t%.3f", m_name, infCount, diffSum, count,
                     count == 0 ? -1.0F : diffSum / static_cast<float>(count));
}

void DumpDiffStatistics(const char* label) {
  kClusterTrace.Line(kTraceSummary, "%s", std::string(kTableWidth, '+'));
  kClusterTrace.Line(kTraceSummary, "       Function statistics:\t[INF]\t|\t[diffsum]\t|\t[count]\t|\t[avg] (from %s)",
                     label);
  kClusterTrace.Line(kTraceSummary, "%s", std::string(kTableWidth, '-'));
  for (const auto& [name, statistics] : AllStatistics()) statistics->Dump();
  kClusterTrace.Line(kTraceSummary, "%s", std::string(kTableWidth, '+'));
}

bool TracesDistances() { return kClusterTrace.IsOn(kTraceDistances); }

// With a share of 0.5 and a limit of 2, a largest distance of 3 gives 1.5 and one of 10 gives 2.
float ShareOfLargestDiff(std::optional<float> largestDiff, float share, float limit) {
  return largestDiff ? std::min(limit, share * *largestDiff) : limit;
}
