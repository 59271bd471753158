// Tells whether nodes stand like the cells of a table: in rows from top to bottom, side by side within each.
#pragma once

#include "Nupa/base/NodeSort.h"

// Sorts the nodes into rows, and each row from left to right. A node joins a row that it reaches into by more than
// `tolerance`. False as soon as two members of a row overlap sideways; the later rows then stay sorted by their tops.
bool ArrangeNodeRows(NodeList& nodes, int32_t tolerance);

// Sorts [first, end) stably and leaves `first` at the start of that stretch.
void SortNodesByMeasure(NodeList& nodes, NodeList::iterator& first, NodeList::iterator end, NodeKey key);
