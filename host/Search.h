// Searching and redacting an open storage, whatever the case of the letters. Both throw `CommandError`.
#pragma once

#include <string>
#include <vector>

#include "dorvu/Types.h"

// A line for each hit: "page 2, position 118: the text around it". Pages count from 1, positions from 0.
std::string DescribeHits(LS_OBJID storage, const std::vector<std::string>& texts);

// Returns the number of hits.
int RedactAll(LS_OBJID storage, const std::vector<std::string>& texts);
