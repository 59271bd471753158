#pragma once

#include "Nupa/base/Ref.h"

// The smallest of the containers that holds the node's centre. Without one: null, or with `orOverlapping` the first
// that overlaps the node.
NupaNodePtr FindContainingNode(const NodeList& containers, const NupaNode& node, bool orOverlapping);
