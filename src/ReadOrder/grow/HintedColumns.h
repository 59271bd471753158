// Lets a multi-column take over the columns of a neighbouring page, so that a document keeps one layout.
#pragma once

#include <optional>

#include "ReadOrder/grow/ColumnLayouts.h"

// The first hint that can be shifted so that each shape covers its column and keeps within the column's growth limit.
// It is returned unshifted. A hint whose shapes overlap throws once the check reaches them.
std::optional<ColumnLayout> MatchHintLayout(const ColumnLayouts& hints, const NupaLMultiColumn& multiColumn);
// The shape of a single column, widened by its difference from the first one-column hint of nearly its width.
std::optional<ColumnLayout> MatchHintSingleColumn(const ColumnLayouts& hints, const NupaLMultiColumn& multiColumn);

// Settles and records the columns, and widens the frame to the right for them. False, with nothing changed, when no
// hint fits.
bool AdoptHintedLayout(const ColumnLayouts& hints, ColumnLayouts& layouts, NupaLFramed& frame,
                       NupaLMultiColumn& multiColumn);
