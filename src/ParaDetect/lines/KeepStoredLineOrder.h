// A stored page that an earlier run formatted, formatted again: where this run's layout sets the lines of two stored
// paragraphs side by side in one area, a side note beside the text, say, the area's lines go paragraph by paragraph in
// the order in which the page read them, so that neither paragraph is cut by a line of the other.
#pragma once

#include "Nupa/base/Ref.h"

class StoredPage;

// The lines that no stored paragraph holds keep their places; the lines of each stored paragraph keep their order.
void KeepStoredLineOrder(NupaLArea& area, const StoredPage& stored);
