// Finds the frames that rule lines, pictures and captions form.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void AnalyseRuleLines(CROD& rod, const Ref<NupaLFramed>& frame, int depth = 0);
