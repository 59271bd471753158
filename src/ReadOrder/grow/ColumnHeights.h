// Settles the top and bottom edges of a frame's columns, and fits the multi-columns to them. No column shrinks. The
// index holds the columns and the objects between them.
#pragma once

#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/grow/ColumnLayouts.h"

// Gives columns that stand side by side a common top and bottom, as far as each has room. Keeps the index current.
void LevelColumns(const NupaLFramed& frame, NupaNodeShapeObject& index);

// Stretches the multi-columns with one column, or none, over the gaps to their neighbours. One without a column also
// widens to the edges of the layouts.
void StretchSingleColumns(const ColumnLayouts& layouts, const NupaLFramed& frame, NupaNodeShapeObject& index);
