// Joins the picture areas around an area that lies on them.
#pragma once

#include "Nupa/base/Ref.h"

void JoinAndGrowBehindImage(const Ref<NupaLFramed>& frame);
