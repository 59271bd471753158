// The trace of table merging, and what a run has compared and linked. That is kept only while the trace is read.
#pragma once

#include <vector>

#include "Util/TraceLog.h"

inline constexpr char kTableMergeSource[] = "DFormat/TableMerger";
inline constexpr TraceLog kTableMergeTrace(TraceModule::DocFormatter, kTableMergeSource);

class MergeStats {
 public:
  void AddConnection(LS_OBJID prevId, LS_OBJID nextId);
  void AddComparison(int32_t distance, LS_OBJID firstId, LS_OBJID secondId);
  void Dump() const;

 private:
  struct TablePair {
    LS_OBJID first;
    LS_OBJID second;
    int32_t distance = 0;
  };

  std::vector<TablePair> m_connected;
  std::vector<TablePair> m_comparisons;
};
