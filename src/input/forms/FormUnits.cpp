/*
 * Converts lengths, radii and rectangles of a form between two coordinate systems, with
 * micrometres as the common middle unit. The scaling itself is done in Scale, which calculates in
 * 64 bits and limits its results to the int32_t range. ConvertRect moves a rectangle to the
 * source's origin, lets ConvertRectNoOffset scale and cut the edges, and then adds the target's
 * offset. The source resolution has to be at least 1, since Scale divides by it without a test.
 */
#include "input/forms/FormUnits.h"

#include <algorithm>

namespace {

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Each step adds half its divisor in order to round, and is skipped when that side is already in
// micrometres. At 300 units per inch a value of 1 becomes (25400 + 150) / 300 = 85 micrometres,
// and 85 goes back to (25500 + 12700) / 25400 = 1.
int32_t Scale(int32_t value, int64_t fromUnitsPerInch, int64_t toUnitsPerInch) {
  if (fromUnitsPerInch != kMicrometresPerInch) {
    value = Saturate((int64_t{value} * kMicrometresPerInch + (fromUnitsPerInch + 1) / 2) / fromUnitsPerInch);
  }
  if (toUnitsPerInch != kMicrometresPerInch) {
    value = Saturate((value * toUnitsPerInch + kMicrometresPerInch / 2) / kMicrometresPerInch);
  }
  return value;
}

bool InMicrometres(const FormCoordSystem& system) {
  return system.xUnitsPerInch == kMicrometresPerInch && system.yUnitsPerInch == kMicrometresPerInch;
}

int64_t MeanResolution(const FormCoordSystem& system) {
  return (int64_t{system.xUnitsPerInch} + system.yUnitsPerInch) / 2;
}

void CutToExtent(tagRECT& rect, const FormCoordSystem& system) {
  rect = {std::min(rect.left, system.width), std::min(rect.top, system.height), std::min(rect.right, system.width),
          std::min(rect.bottom, system.height)};
}

}  // namespace

int32_t FormUnitConversion::ScaleX(int32_t length) const {
  return Scale(length, source.xUnitsPerInch, target.xUnitsPerInch);
}

int32_t FormUnitConversion::ScaleY(int32_t length) const {
  return Scale(length, source.yUnitsPerInch, target.yUnitsPerInch);
}

// A value is cut to the source's extent in the source's own units, before it is converted: compared with a value in
// micrometres, an extent in pixels would cut the form to a corner.
int32_t FormUnitConversion::ConvertX(int32_t length) const {
  // With a source of 300 units per inch and a width of 2550, a length of 2600 is first cut to 2550
  // and then gives 215900 micrometres. The outer cut is in the target's units.
  return std::min(ScaleX(InMicrometres(source) ? length : std::min(length, source.width)), target.width);
}

int32_t FormUnitConversion::ConvertY(int32_t length) const {
  return std::min(ScaleY(InMicrometres(source) ? length : std::min(length, source.height)), target.height);
}

int32_t FormUnitConversion::ConvertRadius(int32_t radius) const {
  return Scale(radius, MeanResolution(source), MeanResolution(target));
}

tagRECT ShiftRect(const tagRECT& rect, int64_t dx, int64_t dy) {
  return {Saturate(int64_t{rect.left} + dx), Saturate(int64_t{rect.top} + dy), Saturate(int64_t{rect.right} + dx),
          Saturate(int64_t{rect.bottom} + dy)};
}

void ConvertRect(tagRECT& rect, const FormUnitConversion& conversion) {
  const FormCoordSystem& source = conversion.source;
  if (source.xOffset != 0 || source.yOffset != 0) {
    rect = ShiftRect(rect, -int64_t{source.xOffset}, -int64_t{source.yOffset});
    // The extent is counted from the origin, so the cut has to follow the shift.
    CutToExtent(rect, source);
  }
  ConvertRectNoOffset(rect, conversion);
  // Added after the cut to the target's extent, so an edge may lie beyond target.width by as much
  // as xOffset.
  rect = ShiftRect(rect, conversion.target.xOffset, conversion.target.yOffset);
}

void ConvertRectNoOffset(tagRECT& rect, const FormUnitConversion& conversion) {
  rect = {conversion.ConvertX(rect.left), conversion.ConvertY(rect.top), conversion.ConvertX(rect.right),
          conversion.ConvertY(rect.bottom)};
}
