// Turns a table's tree of bands into a regular grid. Its lines come from the gaps between the cells, from the rule
// lines, and from the edges of areas and frames that can be seen; those also give the borders and the backgrounds.
//
//   table                      +---+---+
//     column: a, b      ->     | a |   |
//     column: c                +---+ c |
//                              | b |   |
//                              +---+---+
#pragma once

#include "Nupa/base/Ref.h"

// Afterwards the table's children are the cells that hold content, grown to their grid lines. False, with the table
// emptied, when there are none. The separators stay where they are.
bool BuildTableGrid(NupaLTable& table, const NodeList& separators);
