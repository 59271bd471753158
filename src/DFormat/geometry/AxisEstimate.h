// One axis of the page-size estimate: fits the margins to the paper, then decides how the text moves between them.
#pragma once

#include <cstdint>

#include "DFormat/geometry/MarginFit.h"

struct AxisEstimate {
  AxisMarginOption fit;
  // In twips, on the scanned page.
  int32_t nearMargin = 0;
  int32_t farMargin = 0;
  int32_t displacement = 0;  // always even
};

AxisEstimate EstimateAxisMargins(const AxisFitInput& input);
