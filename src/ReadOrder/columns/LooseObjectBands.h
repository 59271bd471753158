// Gives the rule lines and pictures that lie between the multi-columns of a frame multi-columns of their own.
#pragma once

#include "Nupa/base/Ref.h"

// One for all the horizontal lines of a gap, with a column for each.
void CreateRuleLineMultiColumns(NupaLFramed& frame);
// One for each picture that has nothing beside it.
void CreatePictureMultiColumns(NupaLFramed& frame);
