// Fits the two opposite margins of one axis of a page to a candidate paper length. "Near" is left or top, "far" right
// or bottom. Lengths are in inches unless they say otherwise, and a lower cost is better.
//
//   |<------------------ paper ------------------>|
//   |<- nearMargin ->|<- extent ->|<- farMargin ->|
#pragma once

#include "DFormat/geometry/UnitGrid.h"

enum class MarginAlignment {
  None = 0,
  NearKept = 1,
  Centred = 2,
  FarKept = 3,
  BothRounded = 4,
  Flush = 5,  // only ever a hint
};

struct AxisMargins {
  double nearMargin = 0;
  double farMargin = 0;
  double extent = 0;
  LengthUnit unit = LengthUnit::Unknown;
};

struct AxisMarginOption {
  double cost = 0;
  AxisMargins margins;
  MarginAlignment alignment = MarginAlignment::None;
};

struct AxisFitInput {
  double paper = 0;
  double pageTwips = 0;  // the scanned page's length
  double content = 0;
  AxisMargins margins;   // of the content, with the page against the paper's near edge
  double reference = 0;  // the text length of the reference page; 0 without one
  double preferredNear = 0;
  bool referenceEstimated = false;  // the margin pass estimated the reference page's margins
  bool sameWidth = false;           // another page has practically the same text width
  MarginAlignment hint = MarginAlignment::None;
};

// How badly two opposite margins miss a simple ratio. `alignment` comes in as a hint and goes out as what they suggest.
double MarginBalanceCost(double nearMargin, double farMargin, double tolerance, double weight,
                         MarginAlignment& alignment);

// The cheapest way to set the margins. When there is none, they stay as they are, at a cost of 4.
AxisMarginOption FitAxisMargins(const AxisFitInput& input);
