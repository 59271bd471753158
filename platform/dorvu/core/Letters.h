// The one array of letters that a page has, and the ranges and format spans that must follow its changes.
#pragma once

#include <span>

#include "dorvu/core/FormatSpans.h"
#include "dorvu/core/Objects.h"

namespace dorvu {

struct ParagraphRecord;
struct PhysicalPageRecord;

// Whole calls on an object of the page.
RECERR AppendLetters(LS_OBJID id, L_OBJTYPE type, const _LS_LETTER* letters, int32_t count);
RECERR OverwriteLetters(LS_OBJID physicalPage, int32_t first, const _LS_LETTER* letters, int32_t count);
RECERR FormatLetters(LS_OBJID id, L_OBJTYPE type, _LS_COUNTRANGE range, const FormatChange& change);

// These need the store's lock. Positions and ranges are the page's.
std::span<_LS_LETTER> LettersOf(const ParagraphRecord& paragraph);
RECERR EraseLetters(PhysicalPageRecord& page, _LS_COUNTRANGE range);
// The new letters take the font and format of their neighbour in the paragraph, and have no box.
RECERR InsertLetters(ParagraphRecord& paragraph, int32_t position, std::u16string_view text);

// Divides the rectangle evenly among the letters, from left to right.
void SpreadOver(std::span<_LS_LETTER> letters, const tagRECT& rect);

}  // namespace dorvu
