// Joins the areas of a column that continue each other.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void JoinAreas(CROD& rod, const Ref<NupaLFramed>& frame);
