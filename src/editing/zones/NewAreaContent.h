// Builds the content of an area from its own letters, and makes it a part of the page.
#pragma once

#include "editing/CRTPageFormatter.h"

// A table area that has no table gets one like its zone's. Throws what the formatter throws.
void FormatAreaLetters(const NupaPhysPage& page, const Ref<NupaLArea>& area, const Ref<NupaTextRun>& defaultRun);

// The area's letters have joined the page's: its zone and the cells of that now name them. Nothing is recorded.
void FollowAreaText(NupaLArea& area);
