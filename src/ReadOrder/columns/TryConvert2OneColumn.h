// Makes one column with one area of columns that are only the pieces of the same lines.
#pragma once

#include <cstdint>

#include "Nupa/base/Ref.h"

class CROD;

inline constexpr int32_t kAnyLineCount = 0;

// `maxLines` applies only where the columns lie further apart than words do. Sorts the columns whatever the result.
bool TryConvert2OneColumn(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn, int32_t maxLines);
