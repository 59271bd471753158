// The text of a stored page that is formatted again.
#pragma once

class NupaPageHeader;

// Edits leave the letters of what they take away or replace in the page's letters, where no paragraph holds them any
// more. A page that the formatter has made keeps for the next run only the letters of its paragraphs and of its zones'
// ranges, each once: the others, those of deleted areas, those under a picture that an edit made, and the copies that
// replaced zones leave behind, are blanked, so that they make no line, and a deleted area or text made a picture does
// not come back, nor a replaced zone twice.
void BlankLettersOfNoParagraph(NupaPageHeader& page);
