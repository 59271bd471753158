// What follows from a page's record once the reader has filled it; in this order.
#pragma once

class CDocFormatter;
class CPageInfo;

// The rectangles of its multi-columns and columns.
void BuildColumnInfo(CPageInfo& page);
// Its alignment and text rectangle. Also counts its languages in the logical document.
void FillDFData(CDocFormatter& formatter, CPageInfo& page);
