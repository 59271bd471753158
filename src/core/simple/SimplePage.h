#pragma once

#include "Nupa/base/Ref.h"

// Simple page formatting, without any detection: one area for each zone, read in the order of the zones, and one
// paragraph for each text zone or cell. The header has no logical page yet; the new one is returned.
Ref<NupaLogPage> PFMain(NupaPageHeader& header);
