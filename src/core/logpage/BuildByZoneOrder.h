#pragma once

#include "core/logpage/PageLists.h"

// The builder that keeps the stored order: each zone is replaced by its logical object, and a frame stands where the
// first object that it takes stood. A frame whose objects do not follow each other stays empty, as an extra frame.
void BuildLogPageKeepZoneOrder(NupaPhysPage& physPage, NupaLogPage& logPage, PageLists& lists);
