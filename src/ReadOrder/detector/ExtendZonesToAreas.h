// Widens the irregular zones of the page towards their areas, where nothing else is in the way.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void ExtendZonesToAreas(CROD& rod);
