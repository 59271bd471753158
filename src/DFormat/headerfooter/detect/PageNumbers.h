// Page numbers in header and footer candidates. A run of digits is valid when a nearby page has the next number in
// about the same place. While pages are compared, valid numbers are masked, so that "Page 9" equals "Page 10".
#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

inline constexpr std::size_t DF_MAXVALIDPAGENUMBERS = 2;  // on one page
inline constexpr char16_t kMaskedDigit = 0xFFFF;

// Whether two numbers stand in the same place on their pages.
bool PositionsMatch(tagPOINT a, tagPOINT b);
// Estimates where the page's letters [from, to) lie in the paragraph.
tagPOINT GetTextLineRange(const DFParaInfo& para, int32_t from, int32_t to);

// Splits the page's candidates and collects their tokens and possible numbers, unless that has been done.
void PreProcess(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record);
// Makes the best pair of numbers of each side valid on both pages; false when there is no pair.
bool FindValidPageNumbers(DF_HeaderFooter& a, DF_HeaderFooter& b);
void MaskValidNumbers(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record);
// All three, for every page that takes part and its neighbours.
void FindAndMaskPageNumbers(CHeaderFooterConsolidation& consolidation);

// Also drops the numbers of masked paragraphs that were not chosen.
void RestoreMaskedTexts(const CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record);
// Of the valid numbers of that side.
void RemoveNumbersOutsideParas(DF_HeaderFooter& record, const DFParaInfoMap& paras, bool isHeader);
void RemoveUnwitnessedNumbers(const CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record);
