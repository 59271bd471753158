// Settles the final geometry of a frame: first its columns, then what stands in and beside them, then the frames inside
// it in the same way. The frame's growth limit must be set.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// On the page's main frame, and through it on every frame inside. A form, and a frame without parent, are left alone.
void ColumnConsolidation(CROD& rod, NupaLFramed& mainFrame);

// It is a box of its own inside another frame: small against the page's main frame, or visible.
bool IsBoxFrame(const NupaLFramed& frame, const NupaLFramed& mainFrame);
