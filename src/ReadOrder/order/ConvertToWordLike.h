// Flattens the layout into a sequence of sections and free objects, for a page whose zone order is kept: nothing is
// sorted by its position, and only the anchors move objects. The usual way is `ConvertLayoutToWordLike`.
#pragma once

#include "Nupa/base/Ref.h"

void ConvertToWordLike(NupaLogPage& page);

// Leaves the frame without multi-columns, its content listed in reading order and sharing its anchor.
void ConvertFrameToWordLike(NupaLFramed& frame);
// A multi-column with a frame in its columns loses them, and lists all its content in `m_frames`. Others stay.
void ConvertMultiColumnToWordLike(NupaLMultiColumn& multiColumn);
