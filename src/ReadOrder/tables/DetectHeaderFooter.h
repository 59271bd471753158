// Parts a header from the top of a frame and a footer from its bottom, judging by this page alone. Layout detection
// does not run it: running headers are found across the pages of a document.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Each becomes a marked multi-column of the frame, and is entered in the detector's list. A side whose list has an
// entry already is not searched.
void DetectHeaderFooter(CROD& rod, const Ref<NupaLFramed>& frame);
