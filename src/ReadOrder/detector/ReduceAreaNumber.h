// Cuts down the number of objects in the main frame of a crowded page.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void ReduceAreaNumber(CROD& rod, const Ref<NupaLFramed>& mainFrame);

// Its first phase: puts each stack of objects that something beside it ends into a frame.
void FrameBlockedStacks(NupaLFramed& mainFrame);
