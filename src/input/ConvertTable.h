// Turns the table of a recognised zone into a physical table. In a right-to-left table column 0 is the rightmost.
#pragma once

#include "Util/NodeType.h"

class CPage;
struct CPage2NupaContext;

// Puts the cells of right-to-left tables, and the page's letters with them, into reading order. Cell ranges count in
// that order, so this comes before the letters are converted.
void SortRightToLeftTables(CPage& page);

// Makes the grid and the cells of the table, whose shape is set.
void ConvertTable(CPage2NupaContext& context, int zoneIndex, NupaPTable& table);
