// The joint outline of a group of nodes.
#pragma once

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/NodeMeasures.h"

// All their rectangles in list order, neither merged nor normalised.
NupaShape UnionShapeOfNodes(const NodeList& nodes, ShapeKind kind = ShapeKind::Main);
