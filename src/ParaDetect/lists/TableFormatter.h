#pragma once

#include "Nupa/base/Ref.h"

// Aligns the paragraphs and pictures in the cells of the areas' tables.
void FormatTables(const NodeList& tableAreas);
