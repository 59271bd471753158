#pragma once

#include "Nupa/base/Ref.h"

// Replaces the tab stops of the area's lines by stops that line up.
void AdjustTabulators(const NupaNodePtr& area, const Ref<NupaTextRun>& defaultRun);
