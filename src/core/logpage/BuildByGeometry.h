#pragma once

#include "core/logpage/PageLists.h"

// The usual builder: every area and rule line goes into the smallest visible frame that contains it. The logical page
// gets the rule lines, then the frames from the largest down, then the areas in the order of their zones.
void BuildLogPageByGeometry(NupaPhysPage& physPage, NupaLogPage& logPage, PageLists& lists);
