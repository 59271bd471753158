// Font mapping, the first stage of a page. Every physical font that text uses gets a logical font with the name of an
// installed one, and every stretch of a line in one font gets a run with its full character format. The runs end up as
// children of their zone or cell, in letter order.
#pragma once

#include "Util/NodeType.h"

class FormatterSettingImpl;

// A step that fails is logged, and the page goes on with what there is.
void MappingFonts(FormatterSettingImpl& settings, NupaPageHeader& header);
