// Judges whether a frame is only a box around a table, or around a picture with text on it, and rebuilds it as that.
#pragma once

#include "Nupa/base/Ref.h"
#include "ReadOrder/frames/FrameScores.h"

class CROD;

// True when the content was rebuilt. The statistics of the frame's tree must be up to date.
bool TryConvertFrame2SingleArea(CROD& rod, NupaLFramed& frame);

// Its last phase, once the scores are complete.
bool ConvertFrameByScores(CROD& rod, NupaLFramed& frame, const FrameScores& scores, double pictureShare);
