// The internal module that finds the grid of a table in letters that are known already. Every line of text is a row,
// and a white gap that runs through all the rows parts two columns.
#pragma once

#include "zontak/CPage.h"
#include "zontak/Modules.h"

inline constexpr char kTableEngineModule[] = "vqnr.dll";
inline constexpr char kParseTableEntry[] = "ParseTable";

// Makes the user zone of that index the page's only recognised zone, a table, and sorts all the letters into its cells.
using ParseTableFunction = RECERR(CPage* page, int userZone);

ZONTAK_API ModuleEntries TableEngineEntries();
