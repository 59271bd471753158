// The kernel's colours, lines and text directions in the store's terms.
#pragma once

#include "dorvu/Types.h"
#include "input/PixelScale.h"
#include "zontak/CTable.h"

constexpr uint32_t KernelColorOr(uint32_t color, uint32_t fallback) { return IsKernelColor(color) ? color : fallback; }

// A line without width is no line.
_LE_LINETYPE BorderStyleFromKernel(int32_t width, KernelLineStyle style);

// A side without a colour is black.
_LS_BORDER BordersFromKernel(const KernelBorders& borders, PixelScale resolution);

// The direction of text in a zone or cell of that type; `horizontal` unless it is one of the vertical types.
_LE_TEXTDIRECTION DirectionOfZoneType(ZONETYPE type, _LE_TEXTDIRECTION horizontal);
_LE_TEXTDIRECTION DirectionOfLanguage(int language);
