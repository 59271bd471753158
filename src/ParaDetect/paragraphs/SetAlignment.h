#pragma once

#include "Nupa/base/Ref.h"

class StoredPage;

// Aligns the list paragraphs, and makes a paragraph of every piece whose lines show a clear alignment. `stored` are
// those of the page that the run formats again, if it is one: a paragraph that holds the letters of a stored one
// takes its alignment.
void SetAlignmentParas(const NodeList& areas, const StoredPage* stored = nullptr);
// Aligns the paragraphs that are still unaligned by what all the lines of their area show; `stored` as above.
void SetAlignmentForArea(const NodeList& areas, const StoredPage* stored = nullptr);
