// Once the columns of a frame are settled, lets what stands in and beside them fill the room.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Ends with the columns and multi-columns fitted to their grown content.
void IncreaseFrame(const CROD& rod, NupaLFramed& frame, bool isBoxFrame);
