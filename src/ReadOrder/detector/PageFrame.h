// A page with line numbers down its left side is analysed without them, in a frame around the rest.
#pragma once

#include "Nupa/base/Ref.h"

void CreatePageFrame(NupaLFramed& mainFrame);
// Dissolves that frame again, once it has multi-columns.
void AnalysePageLayout(NupaLFramed& mainFrame);
