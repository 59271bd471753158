// Gives columns of about one width exactly one width and, from three columns on, one gap. Round lengths are preferred.
#pragma once

#include "ReadOrder/grow/ColumnLayouts.h"

// Settles and records the columns; nothing changes when no such layout fits them.
void RegulariseColumnWidths(ColumnLayouts& layouts, NupaLMultiColumn& multiColumn, const tagRECT& frameLimit);
