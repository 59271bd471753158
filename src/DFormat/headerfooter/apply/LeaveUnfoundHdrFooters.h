#pragma once

#include "dorvu/Types.h"

class CDocFormatter;
class HFList;

// A page that is worked on, and that no entry of the list holds on one side, leaves its document header or footer of
// that side: what stood there becomes its own text again, and the page no longer shows it.
void LeaveUnfoundHdrFooters(CDocFormatter& formatter, const HFList& list, LS_OBJID virtualPhysPage);
