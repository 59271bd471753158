#include "DFormat/cluster/DiffMatrix.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DFormat/cluster/ClusterTrace.h"

namespace {

constexpr std::size_t kRuleLength = 56;

std::size_t CellIndex(int32_t a, int32_t b) {
  const auto high = static_cast<std::size_t>(std::max(a, b));
  return high * (high - 1) / 2 + std::min(a, b);
}

char DiffMark(float diff) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (diff >= kNoMergeDistance) return ' ';
  if (diff < 0) return '-';
  if (diff < 1) return static_cast<char>('0' + static_cast<int>(10 * diff));
  const auto letter = static_cast<std::size_t>(std::lround(diff - 1));
  return letter < kLetters.size() ? kLetters[letter] : '#';
}

}  // namespace

DiffMatrix::DiffMatrix(int32_t count) : m_count(count), m_cells(CellIndex(0, count)) {}

void DiffMatrix::SetDiff(int32_t a, int32_t b, float diff) {
  if (a == b) return;
  if (std::isnan(diff)) diff = kNoMergeDistance;
  auto& cell = m_cells[CellIndex(a, b)];
  if (cell && (*cell)->diff == diff) return;
  RemovePair(a, b);
  cell = m_pairs.insert({diff, std::min(a, b), std::max(a, b)});
}

void DiffMatrix::RemovePair(int32_t a, int32_t b) {
  auto& cell = m_cells[CellIndex(a, b)];
  if (cell) m_pairs.erase(*cell);
  cell.reset();
}

std::optional<DiffPair> DiffMatrix::ClosestPair() const {
  if (m_pairs.empty()) return std::nullopt;
  return *m_pairs.begin();
}

std::optional<float> DiffMatrix::LargestDiff() const {
  if (m_pairs.empty()) return std::nullopt;
  return m_pairs.rbegin()->diff;
}

char DiffMatrix::CellMark(int32_t row, int32_t column) const {
  if (column <= row) return column == row ? '\\' : '.';
  const auto& cell = m_cells[CellIndex(row, column)];
  return DiffMark(cell ? (*cell)->diff : kNoMergeDistance);
}

void DiffMatrix::DumpDiffs(const char* title, const DiffPair& lastMerge,
                           const std::function<bool(int32_t)>& hasMembers) const {
  if (!kClusterTrace.IsOn(kTraceDistances)) return;
  kClusterTrace.Line(kTraceDistances, "--------- %s (%d, %d)", title, lastMerge.first, lastMerge.second);
  for (int32_t row = 0; row < m_count; ++row) {
    std::string line = hasMembers(row) ? std::to_string(row % 10) : "E";
    for (int32_t column = 0; column < m_count; ++column) line += CellMark(row, column);
    kClusterTrace.Line(kTraceDistances, "%s", line);
  }
  kClusterTrace.Line(kTraceDistances, "%s", std::string(kRuleLength, '-'));
}
