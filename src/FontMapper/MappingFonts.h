// Font mapping, the first stage of a page. Every physical font that text uses gets a logical font with the name of an
// installed one, and every stretch of a line in one font gets a run with its full character format. The runs end up as
// children of their zone or cell, in letter order.
#pragma once

#include <span>

#include "FontMapper/ZoneLetters.h"
#include "Util/NodeType.h"

class FormatterSettingImpl;

// A step that fails is logged, and the page goes on with what there is. `paragraphLetters` are those of a stored
// page's paragraphs that lie outside the range of their zone, each stretch with that zone: of the letters among them
// that no zone or cell names, the lines are set in that zone.
void MappingFonts(FormatterSettingImpl& settings, NupaPageHeader& header,
                  std::span<const ZoneLetters> paragraphLetters = {});
