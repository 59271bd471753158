// While paragraphs are detected, the content of every table cell stands in an area of its own, the cell's only child,
// so that it goes through the same steps as running text.
#pragma once

#include <vector>

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"

// A node and the direction of the text in it.
struct DirectedNode {
  _LE_TEXTDIRECTION direction;
  NupaNodePtr node;
};

// Appends the new areas to the text areas.
void WrapCellsInAreas(const NodeList& tableAreas, NodeList& textAreas);
// Gives the cells their content back and takes their areas off the list. Returns that content.
std::vector<DirectedNode> DissolveCellAreas(NodeList& textAreas);
