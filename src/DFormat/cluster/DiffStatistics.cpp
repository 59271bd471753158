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
  static std::map<std::string_view, const DiffStatistics*> all;
  return all;
}

// Threads that collide may lose a count, which is cheaper here than locking every difference.
template <class T>
void Increase(std::atomic<T>& total, T amount) {
  total.store(total.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
}

void TraceDiff(float diff) {
  if (diff < 0.001) {
    kClusterTrace.Piece(kTraceDistances, "0 ");
  } else if (diff < 0.999) {
    kClusterTrace.Piece(kTraceDistances, ".%.0f ", diff * 10);
  } else {
    kClusterTrace.Piece(kTraceDistances, "%.1f ", diff);
  }
}

}  // namespace

DiffStatistics::DiffStatistics(const char* name) : m_name(name) { AllStatistics().emplace(name, this); }

void DiffStatistics::RecordDiff(float diff) {
  if (diff < kNoMergeDistance) {
    TraceDiff(diff);
    Increase(m_diffSum, diff);
    Increase(m_count, 1U);
  } else {
    kClusterTrace.Piece(kTraceDistances, "%s ", m_name);
    Increase(m_infCount, 1U);
  }
}

void DiffStatistics::Dump() const {
  const uint32_t count = m_count;
  const uint32_t infCount = m_infCount;
  const float diffSum = m_diffSum;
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

bool AddDiff(float& sum, DiffStatistics& statistics, float diff) {
  statistics.RecordDiff(diff);
  sum = std::isnan(diff) ? kNoMergeDistance : sum + diff;
  return sum < kNoMergeDistance;
}

float ShareOfLargestDiff(std::optional<float> largestDiff, float share, float limit) {
  return largestDiff ? std::min(limit, share * *largestDiff) : limit;
}
