// Measures how far an area's content would overflow it when set by its formats, and shrinks the spacing until it fits.
#pragma once

#include "Util/NodeType.h"

// Of the paragraphs alone, with only the spaces that their formats set.
int32_t CalcParasHeight(const NupaLArea& area);
// The height of the content less that of the area. All the operations below return it as they leave it.
int32_t CalcVerticalExcess(const NupaLArea& area);

int32_t ReduceSpaceAfter(NupaLArea& area, int32_t excess);
int32_t ReduceSpaceBefore(NupaLArea& area, int32_t excess);
// Both, each by at most a tenth of the area's height.
int32_t CorrectVerticalSpacing(NupaLArea& area);
// Takes the excess out of the line spacing that most lines have.
int32_t ReduceMainLineSpacing(NupaLArea& area, int32_t excess);
