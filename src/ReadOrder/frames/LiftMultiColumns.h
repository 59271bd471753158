// Breaks up a frame in a column when it is mostly a layout of several columns.
//
//   Band(Column(a Frame(leading middle trailing) b))  ->  Band(Column(a leading)) middle Band(Column(trailing b))
#pragma once

#include "ReadOrder/frames/FrameBands.h"

// The column must be the only one of its multi-column. True when the frame is gone; the column may then be too.
bool LiftMultiColumns(const Ref<NupaLColumn>& column, const Ref<NupaLFramed>& frame, const FrameBands& bands);
