// Lines up the tab stops of an area. The tabs cut its lines into chunks, and each chunk could be set by its start, its
// end or its decimal separator. The place that most chunks share is settled first, until every chunk has its stop.
//
//   Apples  ->|Green     ->   12|.5
//   Pears   ->|Yellow    ->  100|.75
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ParaDetect/TextTree.h"

inline constexpr int32_t kNoColumn = -1;

// The index of the first value that counts as the same place, or `kNoColumn`.
int32_t FindNearValue(std::span<const int32_t> values, int32_t value);

// The text between two tabs, with the columns that it could join.
struct PDChunk {
  int32_t startColumn = kNoColumn;
  int32_t endColumn = kNoColumn;
  int32_t decimalColumn = kNoColumn;
  Ref<NupaLTextLine> line;
  _LE_LEADER leadingChar = L_LEADER_NOT;  // of the tab in front of it
};

class PDChunkSet {
 public:
  // The run may be null.
  PDChunkSet(const NupaLArea& area, Ref<NupaTextRun> defaultRun);

  // Replaces the lines' stops.
  void BuildTabChunks();

 private:
  struct Column {
    int32_t index = kNoColumn;
    _LE_ALIGNMENT alignment = L_ALIGN_LEFT;
  };

  TextLines TabbedLines() const;
  void SortLineTabs();
  bool CollectChunks();
  void AdjustLoneLine(NupaLTextLine& line) const;
  void AddLineChunks(const Ref<NupaLTextLine>& line);
  void AddChunk(const Ref<NupaLTextLine>& line, int32_t first, int32_t last, _LE_LEADER leader);
  int32_t StartOf(const NupaLTextLine& line, int32_t first) const;
  int32_t EndOf(const NupaLTextLine& line, int32_t first, int32_t last) const;
  Ref<NupaTextRun> RunAround(const NupaLTextLine& line, int32_t letter) const;
  Column PickColumn() const;
  void ApplyColumn(Column column);
  void HarmoniseTabLists();
  bool AdoptRightStop(NupaLTextLine& line, const std::vector<_LS_TAB>& model) const;
  void FinishLineTabs();
  void DropLeadingTab(NupaLTextLine& line) const;

  const TextLines m_lines;
  const int32_t m_areaLeft;
  const int32_t m_areaWidth;
  const Ref<NupaTextRun> m_defaultRun;
  std::vector<PDChunk> m_chunks;  // those without a stop so far
  // From the area's left edge. The first place that opens a column is the column's.
  std::vector<int32_t> m_columnStarts;
  std::vector<int32_t> m_columnEnds;  // ends and decimal separators
};
