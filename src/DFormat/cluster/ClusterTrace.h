// The trace of the clusterers and of the distances that they measure.
#pragma once

#include "Util/TraceLog.h"

inline constexpr char kClusterSource[] = "DFormat/DFTemplates";
inline constexpr TraceLog kClusterTrace(TraceModule::DocFormatter, kClusterSource);

inline constexpr int kTraceErrors = 0;
inline constexpr int kTraceWarnings = 1;
inline constexpr int kTraceSummary = 2;
inline constexpr int kTraceThresholds = 7;
inline constexpr int kTraceClusterCount = 8;
inline constexpr int kTraceDistances = 10;

// A piece of a line: "label: (1,2,3)", or the id alone when the label is null.
inline void TraceObjId(int level, const char* label, const LS_OBJID& id) {
  if (label != nullptr) kClusterTrace.Piece(level, "%s: ", label);
  kClusterTrace.Piece(level, "(%u,%u,%u)", id.sectionId, id.pageId, id.localId);
}

// Opens the line of one distance with the ids and weights of both sides; only while distances are traced.
inline void TracePairHeading(const char* opening, const LS_OBJID& idA, uint32_t weightA, const LS_OBJID& idB,
                             uint32_t weightB) {
  kClusterTrace.Piece(kTraceDistances, opening);
  TraceObjId(kTraceDistances, nullptr, idA);
  kClusterTrace.Piece(kTraceDistances, "/%u ", weightA);
  TraceObjId(kTraceDistances, nullptr, idB);
  kClusterTrace.Piece(kTraceDistances, "/%u]: ", weightB);
}
