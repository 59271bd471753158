// Scores a frame by what its surface is made up of.
#pragma once

#include "ReadOrder/frames/AreaCensus.h"

// In shares of the frame's surface; not a number for a frame without one.
struct FrameCoverage {
  float pictures = 0;
  float markedPictures = 0;  // those that are overlapped, or lie under text
  float otherAreas = 0;
  float emptyFrames = 0;    // where no area covers them
  float coloredFrames = 0;  // where neither an area nor an empty frame does

  // The shares of the frame's width and height that lie outside the box around the pictures.
  float widthMargin = 0;
  float heightMargin = 0;
};

FrameCoverage MeasureFrameCoverage(const NupaLFramed& frame, const AreaCensus& census);
void ScoreFrameCoverage(const NupaLFramed& frame, const AreaCensus& census, const FrameCoverage& coverage,
                        FrameScores& scores);
