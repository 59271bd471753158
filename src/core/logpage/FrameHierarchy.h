// Decides by geometry which frame holds what. Frame lists are sorted by surface, smallest first.
#pragma once

#include "Nupa/base/Ref.h"

class NupaShape;

// Moves each frame into the first later one whose box contains its own. The outermost frames stay in the list.
void NestFramesByContainment(NodeList& frames);

// The first node that the shape meets decides: null unless its box contains the shape's, and otherwise that node or the
// deepest such one below it. `NodeType::None` takes nodes of any type.
NupaNodePtr FindDeepestContainer(const NodeList& nodes, const NupaShape& shape, NodeType type);

// Lifts the frames of forms to the page, empties those that a zone crosses, and replaces each frame that holds just one
// area by that area.
void CleanUpFrames(const NodeList& frames, const NupaPhysPage& physPage, NupaLogPage& logPage);
