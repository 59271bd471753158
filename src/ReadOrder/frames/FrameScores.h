// The evidence for what a frame is: a real frame, a box around a table, or a picture with text on it.
#pragma once

#include <cstdint>

struct FrameScores {
  static constexpr int32_t kSurelyKept = 100;

  bool MustBeKept() const { return keepScore >= kSurelyKept; }

  // For running text, in a frame that should stay.
  void AddForProse(int32_t points) {
    keepScore += points;
    AddForFlow(points);
  }
  void AddForFlow(int32_t points) {
    textScore += points;
    flowScore += points;
  }
  // For a box of any kind; the weight multiplies what speaks for a picture.
  void AddForBox(int32_t points, int32_t imageWeight = 1) {
    boxScore += points;
    imageScore += points * imageWeight;
  }

  bool operator==(const FrameScores&) const = default;

  int32_t keepScore = 0;   // the frame must stay as it is
  int32_t textScore = 0;   // it holds running text, so it is no picture
  int32_t flowScore = 0;   // its blocks follow each other, so it is no table
  int32_t boxScore = 0;    // it is self-contained, and may be rebuilt
  int32_t imageScore = 0;  // it is a picture with text on it
};
