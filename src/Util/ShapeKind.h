// The shapes that a node can be asked for. A class that does not keep a kind answers with its main shape.
#pragma once

#include <cstdint>

enum class ShapeKind : uint32_t {
  Main = 1,
  Plain = 2,      // the main shape again, for drawing
  Original = 4,   // of areas and frames: as they came from the physical page
  Extended = 8,   // grown into the free space around the node: the limit of its growth
  Layout = 16,    // of areas and frames: grown by their distances from text
  Expanded = 32,  // grown by the expansion margins
  Content = 64,   // of frames: shrunk by their content margins
};
