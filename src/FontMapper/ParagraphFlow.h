// Sets a paragraph's text again, in its fonts and with a trial spacing behind every letter, to see how it breaks. A
// word with the blanks behind it is set as a unit. Everything is in twips.
#pragma once

#include <span>
#include <vector>

#include "Nupa/logical/LineExtent.h"
#include "Nupa/logical/NupaLPara.h"

struct LineLimits {
  std::vector<LineExtent> lines;  // further lines are like the last
  bool reversed = false;
};

struct FlowResult {
  int32_t lineCount = 0;
  int32_t lastLineWidth = 0;
};

struct FlowMeasure : FlowResult {
  int32_t firstLineStart = 0;
  int32_t outerBearings = 0;
  Ref<NupaLTextLine> measuredLine;  // when only the widest was
};

enum class FlowMode {
  Wrap,
  Fit,  // only forced breaks end a line, and of several lines only the widest is set
};

// One for each text line, or else one for the parent's box; none without a parent.
LineLimits BuildLineLimits(NupaLPara& para);

// The quick way, for text without tabs: measures the words once, into `m_segments`.
void BuildSegmentTable(NupaLPara& para);
FlowResult CountFlowLines(std::span<const FlowSegment> segments, int32_t spacing, const LineLimits& limits);

// The slow way measures each word where it comes to stand. It leaves the runs with a spacing of 0.
FlowMeasure MeasureFlow(NupaLPara& para, int32_t spacing, FlowMode mode);
