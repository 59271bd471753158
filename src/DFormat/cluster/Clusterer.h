// Bottom-up clustering: equal elements are folded together as they are added, then the two closest clusters merge
// until none are closer than a threshold. Distances are measured between the clusters' representatives.
//
// An element type derives from CClusterElement and brings
//
//   float GetDiff(const T& other) const;  // 0 for equal ones; it need not be symmetric
//   static void MakeRepresentative(const CCluster<T>& cluster, T& representative);  // the cluster is not empty
//
// and a clusterer derived from CClusterer<T> sets the threshold. A type whose distance depends on the two
// representatives alone can say so:
//
//   static constexpr bool kDistanceOfRepresentativesOnly = true;
//
// and then the distances that were measured while the elements were added are not measured again. A type whose
// representative is the outcome of its members' votes can bring the vote in place of MakeRepresentative:
//
//   struct Vote {
//     void Cast(const T& member);
//     void Decide(const CCluster<T>& cluster, T& representative) const;  // the cluster's members have all voted
//   };
//
// A cluster then keeps its vote while members join it in the order of their addition, which is how the elements
// come in, so that a cluster that grows one element at a time is not counted again from its first member each time.
#pragma once

#include <algorithm>
#include <atomic>
#include <deque>
#include <optional>
#include <vector>

#include "DFormat/cluster/ClusterTrace.h"
#include "DFormat/cluster/DiffMatrix.h"

class CClusterElement {
 public:
  bool IsEqual(const CClusterElement& other) const { return this == &other; }
  float GetSimpleDiff(const CClusterElement& other) const { return IsEqual(other) ? 0.0F : 1.0F; }

  std::size_t m_serial = 0;  // its place among the elements of its clusterer
};

// The two limits that keep large documents affordable; which one applies depends on the non-incremental mode.
void WarnOfTooManyClusters(std::size_t clusterCount);
bool KeepsStaleRepresentative(std::size_t memberCount);

template <class T>
concept KeepsMeasuredDistances = requires {
  requires T::kDistanceOfRepresentativesOnly;
};

template <class T>
concept KeepsVote = requires {
  typename T::Vote;
};

template <class T>
struct VoteOf {
  struct type {};  // for a type without a vote of its own
};
template <KeepsVote T>
struct VoteOf<T> {
  using type = typename T::Vote;
};

template <class T>
class CCluster {
 public:
  CCluster() = default;
  explicit CCluster(T* member) : m_members{member} {}

  // The members, in the order in which they were added to the clusterer.
  auto begin() const { return m_members.begin(); }
  auto end() const { return m_members.end(); }
  T* front() const { return m_members.front(); }
  T* back() const { return m_members.back(); }
  std::size_t size() const { return m_members.size(); }
  bool empty() const { return m_members.empty(); }

  // False, with nothing written, for an empty cluster.
  bool CalcRepresentative(T& representative) const {
    if (empty()) return false;
    if constexpr (KeepsVote<T>) {
      if (!m_vote) {
        m_vote.emplace();
        for (const T* member : m_members) m_vote->Cast(*member);
      }
      m_vote->Decide(*this, representative);
    } else {
      T::MakeRepresentative(*this, representative);
    }
    return true;
  }

  // Brings `m_repr` up to date; false when there can be none.
  bool UpdateRepresentative() {
    if (!m_reprValid) m_reprValid = CalcRepresentative(m_repr);
    return m_reprValid;
  }

  // Takes over the other's members.
  void Absorb(CCluster& other) {
    static std::atomic_flag traced;
    if (!KeepsStaleRepresentative(size())) {
      m_reprValid = false;
    } else if (!traced.test_and_set()) {
      kClusterTrace.Line(kTraceSummary, "cluster.size %u above safety limit - skip repr calc", size());
    }
    if (other.empty()) return;
    const bool inOrder = empty() || m_members.back()->m_serial < other.front()->m_serial;
    if constexpr (KeepsVote<T>) {
      // Out of order, the vote would count them in another order than a fresh one.
      if (inOrder && m_vote) {
        for (const T* member : other) m_vote->Cast(*member);
      } else {
        m_vote.reset();
      }
    }
    const auto added = m_members.insert(m_members.end(), other.begin(), other.end());
    if (!inOrder) std::ranges::inplace_merge(m_members, added, {}, [](const T* member) { return member->m_serial; });
    other.m_members.clear();
    other.m_vote.reset();
  }

  T m_repr;
  bool m_reprValid = false;
  int32_t m_index = 0;            // its number during the run, before the empty clusters were removed
  std::vector<float> m_measured;  // the distance from each cluster before it, as it was when this one was added

 private:
  std::vector<T*> m_members;
  // Once counted, the votes of all members, in their order.
  mutable std::optional<typename VoteOf<T>::type> m_vote;
};

template <class T>
class CClusterer {
 public:
  CClusterer() = default;
  CClusterer(const CClusterer&) = delete;
  CClusterer& operator=(const CClusterer&) = delete;
  virtual ~CClusterer() = default;

  // Returns the clusterer's own copy, which lives as long as the clusterer.
  T* AddElements(const T& element) {
    WarnOfTooManyClusters(m_clusters.size());
    T& copy = m_elements.emplace_back(element);
    copy.m_serial = m_elements.size();
    CCluster<T> added(&copy);
    for (CCluster<T>& cluster : m_clusters) {
      const float distance = Distance(cluster, added);
      if (distance != 0) {
        if constexpr (KeepsMeasuredDistances<T>) added.m_measured.push_back(distance);
        continue;
      }
      cluster.Absorb(added);
      return &copy;
    }
    m_clusters.push_back(std::move(added));
    return &copy;
  }

  // Once, after the last element was added. Leaves the clusters that have members, in their order of creation.
  void Compute() {
    const auto count = static_cast<int32_t>(m_clusters.size());
    const auto hasMembers = [this](int32_t number) { return !m_clusters[number].empty(); };
    DiffMatrix diffs = InitDiffs(count);
    const double maxdist = CalcMaxDist(diffs.LargestDiff());
    DiffPair lastMerge{0, -1, -1};
    diffs.DumpDiffs("Before compute", lastMerge, hasMembers);
    for (auto pair = diffs.ClosestPair(); pair && pair->diff < maxdist; pair = diffs.ClosestPair()) {
      lastMerge = *pair;
      m_clusters[pair->first].Absorb(m_clusters[pair->second]);
      UnionDiff(diffs, pair->first, pair->second);
    }
    diffs.DumpDiffs("After compute", lastMerge, hasMembers);

    for (int32_t number = 0; number < count; ++number) m_clusters[number].m_index = number;
    std::erase_if(m_clusters, [](const CCluster<T>& cluster) { return cluster.empty(); });
    kClusterTrace.Line(kTraceClusterCount, "--------- Compute result: %u clusters (was: %u)", m_clusters.size(), count);
  }

  std::deque<T> m_elements;
  std::vector<CCluster<T>> m_clusters;

 protected:
  // Clusters merge while they are closer than this. There is no largest distance without two clusters.
  virtual double CalcMaxDist(std::optional<float> largestDiff) const = 0;

 private:
  static float Distance(CCluster<T>& from, CCluster<T>& to) {
    if (!from.UpdateRepresentative() || !to.UpdateRepresentative()) return kNoMergeDistance;
    return from.m_repr.GetDiff(to.m_repr);
  }

  // Whether the distance from `earlier` to `later` is still the one measured when `later` was added: neither has
  // taken in an element since.
  static bool IsMeasured(const CCluster<T>& earlier, int32_t earlierNumber, const CCluster<T>& later) {
    return later.size() == 1 && earlierNumber < std::ssize(later.m_measured) &&
           earlier.back()->m_serial < later.front()->m_serial;
  }

  DiffMatrix InitDiffs(int32_t count) {
    kClusterTrace.Line(kTraceDistances, "InitDiffs(%d)", count);
    // A trace of the distances shows every one of them measured.
    const bool reuses = KeepsMeasuredDistances<T> && !kClusterTrace.IsOn(kTraceDistances);
    DiffMatrix diffs(count, [&](int32_t a, int32_t b) {
      const bool measured = reuses && IsMeasured(m_clusters[a], a, m_clusters[b]);
      return measured ? m_clusters[b].m_measured[a] : Distance(m_clusters[a], m_clusters[b]);
    });
    for (CCluster<T>& cluster : m_clusters) std::vector<float>().swap(cluster.m_measured);
    return diffs;
  }

  void UnionDiff(DiffMatrix& diffs, int32_t merged, int32_t absorbed) {
    kClusterTrace.Line(kTraceDistances, "UnionDiff(%d, %d)", merged, absorbed);
    for (int32_t other = 0; other < std::ssize(m_clusters); ++other) {
      if (m_clusters[other].empty()) continue;
      diffs.SetDiff(merged, other, Distance(m_clusters[merged], m_clusters[other]));
      diffs.RemovePair(absorbed, other);
    }
  }
};
