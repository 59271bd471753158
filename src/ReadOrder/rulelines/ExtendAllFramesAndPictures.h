// Lets the plain frames grow over the small objects around them: labels, lines, pictures and other frames.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// The smallest frames first. In a frame that does not grow, the frames inside it are tried.
void ExtendAllFramesAndPictures(const NupaLFramed& container);

// True when it can grow. A frame then does, and takes what it covers out of the index and in as children.
bool ExtendFrameToNeighbours(const NupaNodePtr& node, NupaNodeShapeObject& index);
