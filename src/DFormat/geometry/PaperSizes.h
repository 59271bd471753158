// The catalogue of named paper sizes, and the margins that a size gets by default. Lengths are in twips.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "DFormat/geometry/UnitGrid.h"
#include "dorvu/Types.h"

struct PaperSize {
  std::string name;
  int32_t paperCode = 0;  // as printers number it; 0 for none
  _LS_SIZE size;
  double sizeFactor = 0;  // the higher, the rarer
  LengthUnit unit = LengthUnit::Unknown;
};

// By width and height. Of two names for one size, it has the more common.
using PaperSizeTable = std::map<std::pair<int32_t, int32_t>, PaperSize>;

const PaperSizeTable& PaperSizes();

_LS_MARGIN DefaultMarginsForSize(_LS_SIZE size);
