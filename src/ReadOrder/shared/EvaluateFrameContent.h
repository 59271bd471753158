// Scores a group of objects in a column as the content of a frame that the text does not flow around.
#pragma once

#include <cstdint>

#include "Nupa/base/Ref.h"

struct FrameContentScores {
  // Evidence that the content stands apart from the column's text; both get the same points here.
  int32_t firstLayout = 0;
  int32_t secondLayout = 0;
  int32_t penalty = 0;  // what speaks against a frame

  bool operator==(const FrameContentScores&) const = default;
};

// Adds to the scores.
void EvaluateFrameContent(const NodeList& content, const NupaLColumn& column, FrameContentScores& scores);
