#pragma once

#include "Nupa/base/Ref.h"

// Aligns the list paragraphs, and makes a paragraph of every piece whose lines show a clear alignment.
void SetAlignmentParas(const NodeList& areas);
// Aligns the paragraphs that are still unaligned by what all the lines of their area show.
void SetAlignmentForArea(const NodeList& areas);
