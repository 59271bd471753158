// Reshapes two multi-columns that nearly line up, so that they can be joined column by column.
//
//   [ a ] [ b ] [ c ]      "d" spans "b" and "c". If it is small, it is dissolved
//   [ e ] [    d    ]      and its content floats in the joined multi-column.
#pragma once

#include "ReadOrder/multicolumn/BandCandidate.h"

// For the frame's last multi-column, in either of the two. True when they are now to be joined.
bool DissolveSpanningColumns(NupaLMultiColumn& multiColumn, const BandCandidate& up);
// For a multi-column between two others, and only in that one.
JoinChoice DissolveSpanningColumns(NupaLMultiColumn& multiColumn, const BandCandidate& up, const BandCandidate& down);
// Merges the columns that stand under one column of the upper multi-column; true when there were any.
bool MergeColumnsUnder(NupaLMultiColumn& multiColumn, const NupaLMultiColumn& upper);
