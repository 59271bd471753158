// Honours the sections that the host gave its zones: each becomes a column, in which the text runs on as one area.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void PreProcessParagraphZones(CROD& rod, NupaLFramed& mainFrame);
