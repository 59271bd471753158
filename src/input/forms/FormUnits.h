// The coordinate systems of form pages, and the conversion between two of them by way of micrometres.
#pragma once

#include <cstdint>
#include <limits>

#include "dibrel/Geometry.h"

constexpr int32_t kMicrometresPerInch = 25400;
constexpr int32_t kUnlimitedFormExtent = std::numeric_limits<int32_t>::max();

struct FormCoordSystem {
  int32_t xUnitsPerInch = 0;
  int32_t yUnitsPerInch = 0;
  int32_t width = kUnlimitedFormExtent;
  int32_t height = kUnlimitedFormExtent;
  int32_t xOffset = 0;
  int32_t yOffset = 0;

  bool HasResolution() const { return xUnitsPerInch >= 1 && yUnitsPerInch >= 1; }
  bool operator==(const FormCoordSystem&) const = default;
};

// Both systems must have a resolution.
struct FormUnitConversion {
  FormCoordSystem source;
  FormCoordSystem target;

  // A length in the target's units, whatever the extents.
  int32_t ScaleX(int32_t length) const;
  int32_t ScaleY(int32_t length) const;
  // The same, cut to the extents.
  int32_t ConvertX(int32_t length) const;
  int32_t ConvertY(int32_t length) const;
  // A length without a direction, scaled by the mean of the two resolutions.
  int32_t ConvertRadius(int32_t radius) const;
};

// Moves a rectangle by an offset. Offsets come from files, so the sums stop at the ends of the range.
tagRECT ShiftRect(const tagRECT& rect, int64_t dx, int64_t dy);
// Converts a rectangle on the page, and cuts it to the extents. Negative values are not raised.
void ConvertRect(tagRECT& rect, const FormUnitConversion& conversion);
// The same for a rectangle that is not measured from the page's origin.
void ConvertRectNoOffset(tagRECT& rect, const FormUnitConversion& conversion);
