// Replaces the columns that are in no column list by their only child, or by a frame around their children.
#pragma once

#include "Nupa/base/Ref.h"

void FixConvertNoFlowColumns2Frame(NupaLFramed& frame);
