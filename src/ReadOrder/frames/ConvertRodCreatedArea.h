// Finishes the areas that layout detection itself has made.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void ConvertRodCreatedArea2TextOnImage(CROD& rod, const Ref<NupaLFramed>& frame);
void ConvertRodCreatedArea(const Ref<NupaLFramed>& frame);
