// Makes one column with one area of columns that are only the pieces of the same lines.
#pragma once

#include <cstdint>

#include "Nupa/base/Ref.h"

class CROD;

bool TryConvert2OneColumn(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn, int32_t maxLines);
