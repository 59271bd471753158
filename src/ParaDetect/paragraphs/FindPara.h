// Groups the lines that no earlier step has put into a paragraph.
#pragma once

#include <vector>

#include "Nupa/base/Ref.h"

// Of the lines of the paragraph that is being built.
struct ParaLineMeasures {
  std::vector<int32_t> leftSpaces;
  std::vector<int32_t> distances;  // of their baselines
  std::vector<int32_t> cellHeights;
};

// Dissolves the pieces that are left; their bounds stay as cut marks on the lines.
void GetBackTheLines(const NodeList& areas);
void FindPara(const NodeList& areas);
// Moves the line into the paragraph, unless it has to begin a new one. An empty paragraph takes any line.
bool TryAppendLine(NupaLPara& para, NupaLTextLine& line, ParaLineMeasures& measures);
