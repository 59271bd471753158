// Two ways to simplify the frames of a page. Layout detection does not run them on its own.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Marks the text areas in the frame's columns whose lines stick out of them. When no other text is left in the
// columns, the frame is flattened.
void MarkStrayTextAreasAndFlatten(NupaLFramed& frame);

// The multi-columns that stand directly on the logical page hand it their placed objects, and the content of a frame
// that they only wrap. Those left without an area go.
void DissolveSingleFrameMultiColumns(const CROD& rod);
