#pragma once

#include <vector>

#include "Nupa/base/Ref.h"

// Rebuilds the list-marker candidates of the line.
void FindBullets(NupaLTextLine& line);
// Groups the candidates of a page's new lines into lists by their format alone, and drops those that fit none.
void ClassifyLineBullets(const std::vector<Ref<NupaLTextLine>>& lines);
