// Gathers coloured and bordered boxes into frames of their own.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void AnalyseColoredFrame(CROD& rod, const Ref<NupaLFramed>& frame);
