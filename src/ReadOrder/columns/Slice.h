// Cuts the content of a frame into horizontal bands, each a multi-column.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void Slice(CROD& rod, const Ref<NupaLFramed>& frame);
