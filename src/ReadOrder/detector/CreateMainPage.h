// Gives the page its main frame, in which all later steps work.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Also sums up the detector's surfaces. A page that is a single frame already keeps that as its main frame.
void CreateMainPage(CROD& rod, Ref<NupaLFramed>& mainFrame);
