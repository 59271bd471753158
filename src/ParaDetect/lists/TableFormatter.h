// Looks at each table as a whole once its cells hold paragraphs: which rows are its header, and how the content of its
// columns and cells is aligned. Only the first area of a cell counts. No paragraph is made, joined or split.
#pragma once

#include <cstdio>

#include "Nupa/base/Ref.h"

// Aligns the paragraphs and pictures in the cells of the areas' tables. A failure ends the work on that table alone.
void FormatTables(const NodeList& tableAreas);

// Null when it has none.
Ref<NupaLArea> CellAreaOf(const NupaLCell& cell);

// The steps, in their order; `AlignColumns` comes third. A dump file may be null.
void ScanCells(const NupaLTable& table);
void FindHeaderRows(NupaLTable& table, std::FILE* dump);
void SetVerticalAlignment(const NupaLTable& table, std::FILE* dump);
void SetContentAlignment(const NupaLTable& table);
void AlignPictures(const NupaLTable& table);
