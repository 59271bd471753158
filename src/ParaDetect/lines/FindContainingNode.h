#pragma once

#include "Nupa/base/Ref.h"

// The smallest of the containers that holds the node's centre, passing over one that holds the centre but at most
// half of the node and lies inside another that holds the whole node. Without one: null, or with `orOverlapping` the
// first that overlaps the node.
NupaNodePtr FindContainingNode(const NodeList& containers, const NupaNode& node, bool orOverlapping);
