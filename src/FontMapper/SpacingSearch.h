// Looks for the letter spacing with which a paragraph keeps its number of lines, and its last line comes nearest to the
// width that it had. More spacing gives a longer last line, and in the end a further line:
//
//   spacing ->   too few lines | ... below ... target ... above ... | too many lines
//                        lower                                        upper
#pragma once

#include <functional>
#include <limits>
#include <optional>

#include "FontMapper/ParagraphFlow.h"

struct SpacingGoal {
  int32_t lineCount = 0;
  int32_t lastLineWidth = 0;
  int32_t tolerance = 0;  // a last line this near is good enough to do without spacing
  bool nonWestern = false;
  bool hasBulletTabs = false;
  bool hasAlignedTabs = false;  // any but left ones
};

struct FoundSpacing {
  int32_t spacing = 0;
  // For the debug drawing.
  int32_t low = 0;
  int32_t high = 0;
  int32_t lastTry = 0;
};

FoundSpacing SearchSpacing(const SpacingGoal& goal, const std::function<FlowResult(int32_t spacing)>& flow);
