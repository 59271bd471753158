// Cuts a group of nodes into bands along the gaps that run right through it.
#pragma once

#include <vector>

#include "Nupa/base/Ref.h"

enum class BandAxis { Rows, Columns };

// From the top, or from the left. Nodes that only touch are in different bands; those without a shape are in none.
std::vector<NodeList> GroupNodesIntoBands(const NodeList& nodes, BandAxis axis);
// A new cell for each band, with the band's nodes as its children.
NodeList CreateCellsFromBands(const NodeList& nodes, BandAxis axis);
