// Scores a frame by where it stands, and by how its content is laid out.
#pragma once

#include "Nupa/base/Ref.h"
#include "ReadOrder/frames/FrameScores.h"

// The statistics of the frame's tree must be up to date.
FrameScores ScoreFrameLayout(const NupaLFramed& frame, const NupaLogPage& page);
