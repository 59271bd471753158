// Finds the rule lines that separate columns, and gives them to their multi-columns.
#pragma once

#include "Nupa/base/Ref.h"

// Lists and marks the separators among the frame's lines and the multi-column's own. They keep their parents.
void AssignColumnSeparatorRuleLines(NupaLMultiColumn& multiColumn, const NodeList& frameLines);
// Each loose separator becomes a child of the first multi-column whose neighbours it keeps clear of.
void MoveSeparatorsIntoMultiColumns(NupaLFramed& frame);
