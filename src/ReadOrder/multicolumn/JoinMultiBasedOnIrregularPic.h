// Joins the multi-columns beside a loose picture whose columns and separators line up, so that they run past it.
#pragma once

#include "Nupa/base/Ref.h"

void JoinMultiBasedOnIrregularPic(NupaLFramed& frame);
