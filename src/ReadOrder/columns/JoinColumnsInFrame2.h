// Joins the columns and objects of a multi-column that stand one below the other into one column each.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void JoinColumnsInFrame2(const CROD& rod, NupaLMultiColumn& multiColumn);
