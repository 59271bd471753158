#pragma once

#include "DFormat/headings/CHDParaInfo.h"

// Clusters the headings by their looks, and gives each the rank of its cluster as its level: 1 for the most prominent.
// With `apply` they also take the looks of their cluster. Up to `toleranceSize`, differences count double.
void ConsolidateHeadings(const HeadingList& headings, int32_t toleranceSize, bool apply);
