#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "dorvu/Codes.h"

// How much two alignments differ, from the row's to the column's. The last row and column take all further codes.
struct AlignmentTable {
  std::array<float, L_ALIGN_DECIMAL + 1> rows[L_ALIGN_DECIMAL + 1];

  constexpr float Diff(_LE_ALIGNMENT from, _LE_ALIGNMENT to) const {
    return from == to ? 0 : rows[Index(from)][Index(to)];
  }

  static constexpr uint32_t Index(_LE_ALIGNMENT alignment) { return std::min<uint32_t>(alignment, L_ALIGN_DECIMAL); }
};
