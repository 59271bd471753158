// Grows the placed objects of a frame up to the text that flows around them, or to the edges of the columns that they
// stand in.
#pragma once

#include "ReadOrder/fill/FrameFilling.h"

void GrowObjectsInColumns(FrameFilling& filling);
