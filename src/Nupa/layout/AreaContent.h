// What an area holds.
#pragma once

#include "Nupa/base/Ref.h"

// Null when the area is empty or starts with something else.
Ref<NupaLTable> FirstChildAsTable(const NupaLArea& area);
