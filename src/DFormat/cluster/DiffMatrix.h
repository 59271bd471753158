// The distances between all pairs of clusters, with the closest pair always at hand.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// At this distance two clusters never merge.
inline constexpr float kNoMergeDistance = 987654336.0F;

struct DiffPair {
  float diff = 0;
  int32_t first = 0;  // the lower cluster number
  int32_t second = 0;

  bool operator<(const DiffPair& other) const { return diff < other.diff; }
};

class DiffMatrix {
 public:
  explicit DiffMatrix(int32_t count);
  // With the distance `measure(a, b)` of every pair a < b, as if each were set in turn by rising a, then b.
  template <class Measure>
  DiffMatrix(int32_t count, Measure measure) : DiffMatrix(count) {
    for (int32_t a = 0; a < count; ++a) {
      for (int32_t b = a + 1; b < count; ++b) Record(a, b, measure(a, b));
    }
    MakeHeap();
  }

  // Among equal distances the one that has stood longest is the closest. A NaN counts as `kNoMergeDistance`.
  void SetDiff(int32_t a, int32_t b, float diff);
  void RemovePair(int32_t a, int32_t b);

  std::optional<DiffPair> ClosestPair() const;
  std::optional<float> LargestDiff() const;

  // One character for each pair: tenths as digits, greater distances as letters.
  void DumpDiffs(const char* title, const DiffPair& lastMerge, const std::function<bool(int32_t)>& hasMembers) const;

 private:
  // The serial orders the distances by the time they were set; 0 marks a pair without one.
  struct Cell {
    float diff = 0;
    uint64_t serial = 0;
  };
  struct Entry {
    DiffPair pair;
    uint64_t serial = 0;
  };

  // The closest pair sits on top of a heap. A distance that is set again or removed stays in it, stale, until it
  // comes to the top or the heap is rebuilt: that is cheaper than finding it.
  // Keeps the distance and adds its entry, which is not yet in its place in the heap; false when it was there.
  bool Record(int32_t a, int32_t b, float diff);
  void MakeHeap();
  static bool IsFarther(const Entry& a, const Entry& b);
  bool IsStale(const Entry& entry) const;
  void DropStaleEntries();

  char CellMark(int32_t row, int32_t column) const;

  int32_t m_count;
  std::vector<Cell> m_cells;  // the triangle above the diagonal
  std::vector<Entry> m_heap;
  std::size_t m_pairCount = 0;
  uint64_t m_lastSerial = 0;
};
