// Fits the colours and the text of a table to a new grid.
#pragma once

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"

// A new cell takes the colour that covers most of it, if that is more than what no old colour covers.
void CarryCellColorsOver(const NupaPTable& oldTable, NupaPTable& newTable);

// The letters of the range, cell by cell, each cell read in the box of its slots on the grid, and each letter by one
// cell only. The line ends that are found are marked in the letters read.
LetterArray LettersByCells(LetterArray& letters, _LS_COUNTRANGE range, const NupaPTable& table);
