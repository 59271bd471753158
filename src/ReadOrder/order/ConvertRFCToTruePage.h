// Orders the page's children by their tops. A page too varied for its text to flow through sections then becomes a
// true page: the sections are dissolved and every object stands by itself, where it is.
#pragma once

#include "Nupa/base/Ref.h"

void ConvertRFCToTruePage(NupaLogPage& page);
