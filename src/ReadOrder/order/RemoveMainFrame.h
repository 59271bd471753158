// Prepares the main frame for being taken apart: every object in it, at any depth, gets an anchor in the text that it
// belongs with, by which the later steps place it. No node moves.
#pragma once

#include "Nupa/base/Ref.h"

// Does nothing for a null frame.
void RemoveMainFrame(const Ref<NupaLFramed>& frame);
