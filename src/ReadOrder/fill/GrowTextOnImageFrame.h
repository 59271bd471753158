// A frame of text on a picture has no columns: each of its areas takes what it asks for, as far as the others and the
// frame leave room.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void GrowTextOnImageFrame(const CROD& rod, const NupaLFramed& frame);
