// Storing a recognised page without formatting it, and looking at stored pages. None of these takes the formatting
// lock: call them between formatting runs.
#pragma once

#include "morvat/PageFormatter.h"

class MANWIN;

// Stores the physical layer alone; with a null target the page is only converted. Fails with TextProtected or
// ConversionFailed.
MORVAT_API RECERR HPage2PhysDorvuID(CPage* page, LS_OBJID target, int32_t appPageId = 0,
                                    const STATISTIC* statistics = nullptr);
// The same into a page file, which must not exist.
MORVAT_API RECERR HPage2PhysDorvuFile(CPage* page, const char16_t* path, int32_t appPageId = 0,
                                      const STATISTIC* statistics = nullptr);

// These three are debugging aids: a failure goes to the log, and the result is always Ok.

// The logical structure of every page of the document, as XML.
MORVAT_API RECERR DumpStorage2Xml(LS_OBJID storage, const char16_t* path);
// Both layers of one page, as XML.
MORVAT_API RECERR DumpPage(LS_OBJID page, const char16_t* path);
// A null window is opened first: on the page's image with `imageOnly`, which draws nothing else, and otherwise blank.
// The page's elements go into a copy of the window.
MORVAT_API RECERR DrawPage2WinMan(LS_OBJID page, const char* name, MANWIN*& window, bool imageOnly = false);
