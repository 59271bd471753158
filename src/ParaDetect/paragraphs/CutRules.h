// The rules that mark where a piece must be cut; `SplitAtMarks` then cuts it. `area` is the one that it came from.
#pragma once

#include "Util/NodeType.h"

// Before a line of another size.
void CutByLinesSize(NupaLArea& piece);
// Between lines with the same tab stops.
void CutByTabulators(NupaLArea& piece);
// Before a line with a list marker, a drop capital or tab stops.
void CutByBulletTabsDropped(NupaLArea& piece);
// Marks nothing: gives the lines beside a drop capital the usual left room of the others.
void SetLeftSizeDropCap(NupaLArea& piece);

// Where the left or the right edge jumps.
void CutByLineWidth(NupaLArea& piece, const NupaLArea& area);
// These two also store the piece's alignment. Before a line that leaves the left edge, and behind one that ends early.
void CutAtFirstLines(NupaLArea& piece, const NupaLArea& area);
void CutAtLastLines(NupaLArea& piece, const NupaLArea& area);
