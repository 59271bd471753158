// Sets the margins of the logical page from the box of its text.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void CalcMargin(CROD& rod, const NupaLFramed& mainFrame);
