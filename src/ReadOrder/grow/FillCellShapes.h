// Moves the small rests of the room around each table into its outer rows and columns, where that cannot be seen.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void FillCellShapes(const CROD& rod, const NupaLFramed& frame);
