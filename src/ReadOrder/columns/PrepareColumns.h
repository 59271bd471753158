// Readies a multi-column for the joining of its columns.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Makes columns of its objects when it has none: one for each if they stand side by side, else one for all.
void CreateFrameWidthColumn(NupaLMultiColumn& multiColumn);
// Sorts the columns from left to right, and measures the free space around them and the objects.
void AnalyseColumnsWidth(const CROD& rod, NupaLMultiColumn& multiColumn);
// A column that lies within one of these objects, or of the multi-column's own, leaves the column list.
void AnalyseColumnsInArea(NupaLMultiColumn& multiColumn, const NodeList& frameChildren);
