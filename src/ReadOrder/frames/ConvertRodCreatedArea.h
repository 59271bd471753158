// Finishes the areas that layout detection itself has made.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// A detected table without any text becomes a picture.
void ConvertRodCreatedArea2TextOnImage(CROD& rod, const Ref<NupaLFramed>& frame);
// Drops the areas that were kept inside them in case they had to be taken apart again.
void ConvertRodCreatedArea(const Ref<NupaLFramed>& frame);
