#pragma once

#include "Nupa/logical/LineExtent.h"

// Finds the paragraph's letter spacing and leaves it in the `m_charSpace` of its runs. Where the letters would have to
// be squeezed hard, the runs are narrowed once instead. `room` is where its lines may run, from left or top.
void CalcCharSpaceInPara(NupaLPara& para, LineExtent room);
