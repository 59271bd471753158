// Cuts the content of a frame into horizontal bands, each a multi-column.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void Slice(const Ref<NupaLFramed>& frame);
// Splits the multi-columns where a column of another section starts below the one before it.
void SliceDiffSectionNumber(const CROD& rod, NupaLFramed& frame);
// Keeps the order of the children. They all end up in the frame lists of the bands.
void SliceReduced(NupaLFramed& frame);
