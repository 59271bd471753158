// Finds the horizontal bands that objects form, and cuts a multi-column into two bands.
#pragma once

#include <vector>

#include "Nupa/base/NupaNode.h"

class CROD;
class NupaLFramed;

// More than nine tenths of the page's height, and less than a fifth of its width.
bool IsPageHighStrip(const tagRECT& box, const tagRECT& page);

// What takes no part in forming bands. Rule lines and page-high pictures never do.
struct SliceFilter {
  bool skipIrregularPictures = true;
  bool skipEmptyFrames = true;
  float aspectLimit = 6.0f;  // pictures this thin, and frames this narrow
};

// The page's main frame: the outermost frame that holds the frame, or the frame itself.
const NupaLFramed& MainFrameOf(const NupaLFramed& frame);

// Sorts the objects by their tops and gives the bands from top to bottom: none for no objects, and a single zeroed one
// when all are filtered out. The shares of the filters are taken of the main frame's box.
std::vector<NupaShape> FindSliceCandidates(const tagRECT& mainFrame, NodeList& objects, const SliceFilter& filter = {});

// What lies below y goes into a new multi-column, and what straddles it into the frame. Does nothing outside a frame.
void SplitMultiColumnAtY(NupaLMultiColumn& multiColumn, int32_t y);
