// Makes the first form of the logical page, which layout detection starts from: areas with their text lines, tables,
// pictures, frames and rule lines, but no columns yet.
#pragma once

#include "core/logpage/PageLists.h"

class CPD;
class PageFormatterImpl;

// Afterwards the page's letters are in the text lines. False when the builder broke off, which it has logged.
bool BuildLogPage(PageFormatterImpl& formatter, PageLists& lists, CPD& paraDetector);

// Drops the colours that only repeat what lies beneath, and gives each picture the colour that it stands on.
void AdjustBackgroundColors(NupaPageHeader& header);

// Counts the letters of each area's lines and finds their most frequent size.
void CalcMostAreaFontSize(const NupaPhysPage& physPage, const NodeList& textAreas);
