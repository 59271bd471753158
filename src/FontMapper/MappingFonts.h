// Font mapping, the first stage of a page. Every physical font that text uses gets a logical font with the name of an
// installed one, and every stretch of a line in one font gets a run with its full character format. The runs end up as
// children of their zone or cell, in letter order.
#pragma once

#include <span>

#include "FontMapper/ZoneLetters.h"
#include "Util/NodeType.h"

class FormatterSettingImpl;

// A step that fails is logged, and the page goes on with what there is. On a page formatted again, the letters of the
// stored page's paragraphs that no zone or cell names (`beyondZones`) are set in lines of the zone of their paragraph's
// area, where no picture covers them.
void MappingFonts(FormatterSettingImpl& settings, NupaPageHeader& header,
                  std::span<const ZoneLetters> beyondZones = {});
