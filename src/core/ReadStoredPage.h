// Reads the record of a stored page, once, before the run formats the page again.
#pragma once

#include <optional>

#include "ParaDetect/StoredPage.h"

class NupaPageHeader;

// Whether an earlier run formatted the page and stored it: the page has its logical page, which only a run that
// formatted the page stores. Only such a page has a record; any other formats as a first run does. The page's state
// does not decide: a host writes it as a whole, and one that sets a bit of its own may clear the bit that says the
// page was formatted, while the logical page, its markers and pictures with it, stays what that run made.
bool WasFormattedAndSaved(const NupaPageHeader& page);

// Gives the letters of a page that an earlier run formatted what that run knew of them and the store does not keep:
// the font of their run, the sizes that recognition measured, and blanks for the letters that no paragraph or zone
// holds any more.
void PrepareLettersOfFormattedPage(NupaPageHeader& page);

// Whether the run that made the page's logical page ran under these page settings, or left none: a page stored before
// runs kept their settings with it reads as it was read then, keeping what its run decided.
bool WasMadeUnder(const NupaPageHeader& page, uint64_t pageSettings);

// The record of a page that an earlier run formatted. The reader first gives the page's table cells their pictures
// back and spells its list markers back into its letters, in front of the items that they then begin, and ends each
// cell's letters with the mark that recognition puts there, as the simple layout reads a cell's letters. Nothing, with
// the cause logged, where a picture or a marker cannot be put back: the run would lose it. The record keeps that run's
// decisions or only its letters.
std::optional<StoredPage> ReadStoredPage(NupaPageHeader& page, StoredPage::Keeps keeps);

// Whether the paragraphs that the run made show each list marker that the record keeps, each kind as often as the
// stored page did. A marker that the run did not read as one would be the first word of its item's text: the run
// fails, with the cause logged, where the page loses one.
bool ShowsEveryStoredMarker(const NupaPageHeader& page, const StoredPage& stored);
