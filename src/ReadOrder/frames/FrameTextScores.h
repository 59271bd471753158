// Scores a frame by how its blocks follow each other, and by the kind of text in them.
#pragma once

#include "Nupa/base/Ref.h"
#include "ReadOrder/frames/FrameScores.h"

// The areas are those that the census counted.
void ScoreFrameText(const NupaLFramed& frame, const NodeList& areas, FrameScores& scores);
