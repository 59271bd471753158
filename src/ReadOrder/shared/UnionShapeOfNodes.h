// The joint outline of a group of nodes.
#pragma once

#include "Nupa/base/NupaNode.h"

// All their rectangles in list order, neither merged nor normalised.
NupaShape UnionShapeOfNodes(const NodeList& nodes, ShapeKind kind = ShapeKind::Main);
// Around their main shapes; zeroed when there are none.
tagRECT UnionOfBoxes(const NodeList& nodes);
