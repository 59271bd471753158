// Takes the slight overlaps out of a page's zones. Private to the library.
//
// The boxes of neighbouring blocks often reach into each other, by an ascender or because the page is skewed. The
// formatter takes any overlap for one block lying on top of the other, and reads that block after the running text.
//
//   +-------+         +-------+
//   | upper |         | upper |
//   | +-----+-+  ->   +-+-----+-+
//   +-+-----+ |         | lower |
//     | lower |         +-------+
//     +-------+
#pragma once

#include "zontak/CPage.h"

namespace ocr {

// Only plain text zones give way, and never by so much that they lose the middle of a line. Letters keep their boxes.
void SeparateZones(CPage& page, const IMG_INFO& image);

}  // namespace ocr
