// Builds the content of an area from its own letters, and makes it a part of the page.
#pragma once

#include "editing/CRTPageFormatter.h"

// A logical table built from the physical one, as the area's last child.
void AddLogicalTable(NupaLArea& area, const Ref<NupaPTable>& table);

// Paragraphs over all the area's letters. Throws what the formatter throws.
void FormatAreaLetters(const NupaPhysPage& page, const Ref<NupaLArea>& area, const Ref<NupaTextRun>& defaultRun);

// The area's letters have joined the page's: its zone and the cells of that now name them. Nothing is recorded.
void FollowAreaText(NupaLArea& area);
