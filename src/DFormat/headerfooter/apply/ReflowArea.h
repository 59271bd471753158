#pragma once

#include "dorvu/Types.h"

// Works the formats of a stored area's paragraphs out anew, from where their letters stand in its present shape. Tab
// stops are kept, and moved by `tabShift`. The paragraphs lose their styles, and with `dropAttributes` also their
// document paragraph attributes. A failure is thrown.
void ReflowArea(LS_OBJID areaId, int32_t tabShift, bool dropAttributes);
