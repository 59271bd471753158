// Merges the text areas that float in a multi-column with the narrow column that they complete.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void JoinFloatingAreasIntoColumns(CROD& rod, NupaLMultiColumn& multiColumn);
