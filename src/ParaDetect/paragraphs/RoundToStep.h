#pragma once

#include <cstdint>
#include <map>
#include <optional>

inline constexpr int32_t kNoAnchorValue = -1;

// Rounds an indent to the grid, leaning to a neighbouring grid line that more indents use or that the anchor lies on.
// The histogram counts indents by `(indent + step / 2) / step`. Nothing when the indent is to stay as it is.
std::optional<int32_t> RoundToStep(const std::map<int32_t, int32_t>& histogram, int32_t value, int32_t step,
                                   int32_t anchor = kNoAnchorValue);
