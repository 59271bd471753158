// Letters that font mapping sets in lines of a zone whose range does not name them.
#pragma once

#include "Nupa/physical/NupaPZone.h"
#include "dorvu/Types.h"

struct ZoneLetters {
  Ref<NupaPZone> zone;
  _LS_COUNTRANGE letters;
};
