// Lets each node of a column take what is still free beside, above and below it. A frame also spreads over the
// neighbouring columns where they have no text beside it.
#pragma once

#include "ReadOrder/fill/FrameFilling.h"

void GrowColumnChildren(FrameFilling& filling);
