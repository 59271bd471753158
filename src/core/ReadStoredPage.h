// Reads the record of a stored page, once, before the run formats the page again.
#pragma once

#include <optional>

#include "ParaDetect/StoredPage.h"
#include "core/ListMarkers.h"

class NupaPageHeader;

// Whether an earlier run formatted the page and stored it: the page has its logical page, which only a run that
// formatted the page stores. Only such a page has a record; any other formats as a first run does. The page's state
// does not decide: a host writes it as a whole, and one that sets a bit of its own may clear the bit that says the
// page was formatted, while the logical page, its markers and pictures with it, stays what that run made.
bool WasFormattedAndStored(const NupaPageHeader& page);

// Gives the letters of a page that an earlier run formatted what that run knew of them and the store does not keep:
// the font of their run, the sizes that recognition measured, and blanks for the letters that no paragraph or zone
// holds any more.
void PrepareLettersOfFormattedPage(NupaPageHeader& page);

// Whether the run that made the page's logical page ran under these page settings, or left none: a page stored before
// runs kept their settings with it reads as it was read then, keeping what its run decided.
bool WasMadeUnder(const NupaPageHeader& page, uint64_t pageSettings);

// The record of a page that an earlier run formatted, after its list markers went back into its letters: the markers
// begin its paragraphs. It keeps that run's decisions or only its letters.
StoredPage ReadStoredPage(const NupaPageHeader& page, const StoredMarkers& markers, StoredPage::Keeps keeps);
