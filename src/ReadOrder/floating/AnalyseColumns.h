// The last checks on the columns and separators of a multi-column.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void RemoveIncredibleColumns(NupaLMultiColumn& multiColumn);
// Marks the columns that end early with nothing below them.
void AnalyseColumns(const CROD& rod, NupaLMultiColumn& multiColumn, const NodeList& frameList);
void AnalyseColumnSeparators(NupaLMultiColumn& multiColumn);
