/*
 * Keeps a table of pair distances beside a heap of the same distances, so that the closest pair
 * can be read without a search. Each stored distance gets a new serial, written both to its cell
 * and to its heap entry, and an entry whose serial differs from its cell's is stale. Changes to
 * the matrix end by clearing stale entries off the top, which lets ClosestPair trust the front of
 * the heap.
 */
#include "DFormat/cluster/DiffMatrix.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DFormat/cluster/ClusterTrace.h"

namespace {

constexpr std::size_t kRuleLength = 56;

// Numbers the pairs by their higher cluster: (0, 1) is 0, (0, 2) is 1, (1, 2) is 2, (0, 3) is 3.
// The order of the arguments does not matter, but they must differ: (1, 1) would land on the cell
// of (0, 2).
std::size_t CellIndex(int32_t a, int32_t b) {
  const auto high = static_cast<std::size_t>(std::max(a, b));
  return high * (high - 1) / 2 + std::min(a, b);
}

// For example 0.37 gives '3', 1.4 gives 'a' and 3.0 gives 'c'; from 52.5 on the letters run out
// and '#' stands in.
char DiffMark(float diff) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (diff >= kNoMergeDistance) return ' ';
  if (diff < 0) return '-';
  if (diff < 1) return static_cast<char>('0' + static_cast<int>(10 * diff));
  const auto letter = static_cast<std::size_t>(std::lround(diff - 1));
  return letter < kLetters.size() ? kLetters[letter] : '#';
}

}  // namespace

// The index of (0, count) is one past the last pair, and so the number of cells: 6 for 4 clusters.
DiffMatrix::DiffMatrix(int32_t count) : m_count(count), m_cells(CellIndex(0, count)) {}

void DiffMatrix::SetDiff(int32_t a, int32_t b, float diff) {
  if (!Record(a, b, diff)) return;
  std::ranges::push_heap(m_heap, IsFarther);
  DropStaleEntries();
}

bool DiffMatrix::Record(int32_t a, int32_t b, float diff) {
  if (a == b) return false;
  // Replaced before the comparison below, since a NaN equals nothing and would also break the
  // order of the heap.
  if (std::isnan(diff)) diff = kNoMergeDistance;
  Cell& cell = m_cells[CellIndex(a, b)];
  // Setting the same distance again keeps the old serial, so the pair does not lose its place
  // among equals.
  if (cell.serial != 0 && cell.diff == diff) return false;
  if (cell.serial == 0) ++m_pairCount;
  // The new serial makes an earlier entry of this pair stale. Counting starts at 1, which leaves 0
  // free for a pair without a distance.
  cell = {diff, ++m_lastSerial};
  m_heap.push_back({{diff, std::min(a, b), std::max(a, b)}, cell.serial});
  return true;
}

// The order of the heap is total, so building it at once puts the same pair on top as pushing each entry would.
void DiffMatrix::MakeHeap() {
  std::ranges::make_heap(m_heap, IsFarther);
  DropStaleEntries();
}

void DiffMatrix::RemovePair(int32_t a, int32_t b) {
  Cell& cell = m_cells[CellIndex(a, b)];
  if (cell.serial == 0) return;
  // No heap entry carries serial 0, so this alone makes the pair's entry stale.
  cell.serial = 0;
  --m_pairCount;
  DropStaleEntries();
}

std::optional<DiffPair> DiffMatrix::ClosestPair() const {
  if (m_heap.empty()) return std::nullopt;
  return m_heap.front().pair;
}

std::optional<float> DiffMatrix::LargestDiff() const {
  // Of equal largest distances, the latest.
  const Cell* largest = nullptr;
  for (const Cell& cell : m_cells) {
    if (cell.serial == 0) continue;
    if (largest == nullptr || largest->diff < cell.diff ||
        (!(cell.diff < largest->diff) && cell.serial > largest->serial))
      largest = &cell;
  }
  if (largest == nullptr) return std::nullopt;
  return largest->diff;
}

// The standard heap keeps its greatest element in front, so "farther" takes the place of "less" to
// bring the closest pair there. Serials are unique, which settles every tie.
bool DiffMatrix::IsFarther(const Entry& a, const Entry& b) {
  if (b.pair.diff < a.pair.diff) return true;
  return !(a.pair.diff < b.pair.diff) && a.serial > b.serial;
}

bool DiffMatrix::IsStale(const Entry& entry) const {
  return m_cells[CellIndex(entry.pair.first, entry.pair.second)].serial != entry.serial;
}

void DiffMatrix::DropStaleEntries() {
  constexpr std::size_t kSlack = 64;
  // Bounds the stale entries: with 10 pairs set, the heap is purged once it holds more than 84
  // entries. Each set pair has one current entry, so exactly m_pairCount remain. Erasing breaks
  // the heap order, hence the rebuild.
  if (m_heap.size() > 2 * m_pairCount + kSlack) {
    std::erase_if(m_heap, [this](const Entry& entry) { return IsStale(entry); });
    std::ranges::make_heap(m_heap, IsFarther);
  }
  // Stale entries deeper down do no harm until they reach the top.
  while (!m_heap.empty() && IsStale(m_heap.front())) {
    std::ranges::pop_heap(m_heap, IsFarther);
    m_heap.pop_back();
  }
}

char DiffMatrix::CellMark(int32_t row, int32_t column) const {
  // Showing only the upper half also keeps equal numbers away from CellIndex.
  if (column <= row) return column == row ? '\\' : '.';
  const Cell& cell = m_cells[CellIndex(row, column)];
  return DiffMark(cell.serial != 0 ? cell.diff : kNoMergeDistance);
}

void DiffMatrix::DumpDiffs(const char* title, const DiffPair& lastMerge,
                           const std::function<bool(int32_t)>& hasMembers) const {
  if (!kClusterTrace.IsOn(kTraceDistances)) return;
  kClusterTrace.Line(kTraceDistances, "--------- %s (%d, %d)", title, lastMerge.first, lastMerge.second);
  for (int32_t row = 0; row < m_count; ++row) {
    // One digit keeps the columns aligned: cluster 12 is labelled 2.
    std::string line = hasMembers(row) ? std::to_string(row % 10) : "E";
    for (int32_t column = 0; column < m_count; ++column) line += CellMark(row, column);
    kClusterTrace.Line(kTraceDistances, "%s", line);
  }
  kClusterTrace.Line(kTraceDistances, "%s", std::string(kRuleLength, '-'));
}
