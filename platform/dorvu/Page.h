// A page: its physical layer (what recognition found), its logical layer (the formatted structure) and its state.
#pragma once

#include "dorvu/Types.h"

// More bits of a page's state: the steps that have been at work on it.
constexpr uint32_t L_PS_CHARACTER_STYLES = 0x00000002;
constexpr uint32_t L_PS_STYLES = 0x00000004;
constexpr uint32_t L_PS_MARGINS = 0x00000010;
constexpr uint32_t L_PS_PAGE_FORMATTED =
    0x00000020;  // by the page formatter; L_PS_FORMATTED is the document formatter's
constexpr uint32_t L_PS_PAGE_STYLES = 0x00008000;
constexpr uint32_t L_PS_HAS_TEXT = 0x00100000;  // it has a text or table area
constexpr uint32_t L_PS_HAS_VERTICAL_TEXT = 0x00800000;
constexpr uint32_t L_PS_HEADINGS = 0x04000000;

DORVU_API RECERR L_PGOpenPage(LS_OBJID id);
DORVU_API RECERR L_PGClosePage(LS_OBJID id);

DORVU_API RECERR L_PGGetVersion(LS_OBJID id, uint32_t* version);
DORVU_API RECERR L_PGGetPageState(LS_OBJID id, uint32_t* state);
DORVU_API RECERR L_PGSetPageState(LS_OBJID id, uint32_t state);
DORVU_API RECERR L_PGGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_PGSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);
DORVU_API RECERR L_PGGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection);
DORVU_API RECERR L_PGSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection);

DORVU_API RECERR L_PGGetLanguages(LS_OBJID id, const int32_t** languages, int32_t* count);
DORVU_API RECERR L_PGSetLanguages(LS_OBJID id, const int32_t* languages, int32_t count);
DORVU_API RECERR L_PGGetStatistics(LS_OBJID id, L_STATISTICS_TYPE key, uint32_t* value);
DORVU_API RECERR L_PGSetStatistics(LS_OBJID id, L_STATISTICS_TYPE key, uint32_t value);

// A new layer replaces the old one. A missing layer is the null id.
DORVU_API LS_OBJID L_PGAddEmptyPhysicalPage(LS_OBJID id);
DORVU_API RECERR L_PGGetPhysicalPage(LS_OBJID id, LS_OBJID* layer);
DORVU_API LS_OBJID L_PGAddLogicalPage(LS_OBJID id);
DORVU_API RECERR L_PGGetLogicalPage(LS_OBJID id, LS_OBJID* layer);
