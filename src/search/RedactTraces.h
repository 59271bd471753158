#pragma once

#include "search/RedactItems.h"
#include "search/RedactionJournal.h"

// Clears what would still give the words away once their letters are gone: their alternative characters, the targets of
// links over them or naming them, copies among the letters that no paragraph uses, and their copies in the document's
// headers and footers and elsewhere on the virtual page. The store itself drops the alternative words of deleted
// letters. Throws a RECERR.
void ClearTracesOfWords(LS_OBJID page, const std::vector<RedactItem>& words, const NodeList& paragraphs,
                        RedactionJournal& journal);
