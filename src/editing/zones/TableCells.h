// Fits the colours and the text of a table to a new grid.
#pragma once

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"

// Gives the cells the boxes of their slots. The first column of a right-to-left table is on the right.
void PlaceCellsOnGrid(NupaPTable& table, _LE_TEXTDIRECTION direction);

// A new cell takes the colour that covers most of it, if that is more than what no old colour covers.
void CarryCellColorsOver(const NupaPTable& oldTable, NupaPTable& newTable);

// The letters of the range, cell by cell.
LetterArray LettersByCells(LetterArray& letters, _LS_COUNTRANGE range, const NupaPTable& table);
