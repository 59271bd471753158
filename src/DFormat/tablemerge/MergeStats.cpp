#include "DFormat/tablemerge/MergeStats.h"

void MergeStats::AddConnection(LS_OBJID prevId, LS_OBJID nextId) {
  if (kTableMergeTrace.IsOn(1)) m_connected.push_back({prevId, nextId});
}

void MergeStats::AddComparison(int32_t distance, LS_OBJID firstId, LS_OBJID secondId) {
  if (kTableMergeTrace.IsOn(1)) m_comparisons.push_back({firstId, secondId, distance});
}

void MergeStats::Dump() const {
  const auto dumpPairs = [](const char* format, const std::vector<TablePair>& pairs) {
    for (const auto& [a, b, distance] : pairs) {
      kTableMergeTrace.Line(1, format, a.sectionId, a.pageId, a.localId, b.sectionId, b.pageId, b.localId, distance);
    }
  };
  kTableMergeTrace.Line(1, "TABLE MERGE STATS (%d)", m_comparisons.size());
  kTableMergeTrace.Line(1, "======================");
  dumpPairs("(%d,%d,%d) --> (%d, %d, %d) / d=%d", m_comparisons);
  kTableMergeTrace.Line(1, "");
  kTableMergeTrace.Line(1, "CONNECTED TABLES (%d)", m_connected.size());
  kTableMergeTrace.Line(1, "=====================");
  dumpPairs("(%d,%d,%d) --> (%d, %d, %d)", m_connected);
}
