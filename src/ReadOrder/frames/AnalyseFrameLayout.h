// Dissolves, lifts out or trims the frames that stand in the flow of a column.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void AnalyseFrameLayout(CROD& rod, const Ref<NupaLFramed>& frame);
