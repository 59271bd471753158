// Wraps a table that layout detection has built in an area.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// The area has no parent yet; its new zone is on the physical page.
Ref<NupaLArea> ConvertTable2Area(CROD& rod, const Ref<NupaLTable>& table);
