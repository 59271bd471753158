// Scores a frame by the kind, shape and size of each of its areas, and gathers what they cover.
#pragma once

#include "Nupa/base/NupaNode.h"
#include "ReadOrder/frames/FrameScores.h"

struct AreaCensus {
  NodeList areas;  // those that count; a synthetic area as well as the areas in it

  // The rectangles of the areas, not merged.
  NupaShape pictures;
  NupaShape overlappedPictures;  // without those that lie under text
  NupaShape picturesUnderText;
  NupaShape otherAreas;

  int32_t imageWeight = 1;  // one more for each overlapped picture
  int32_t picturesUnderTextCount = 0;
  bool allSynthetic = true;
};

// Breaks off at a zone that the user drew: its frame must be kept.
AreaCensus TakeAreaCensus(const NupaLFramed& frame, FrameScores& scores);

// Unlike `NupaShape::AppendRects`, it takes nothing from a shape that has only a box.
inline void GatherRects(NupaShape& gathered, const NupaShape& shape) {
  if (!shape.rects.empty()) gathered.AppendRects(shape);
}
