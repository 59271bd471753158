// Takes back what a page has contributed to the logical document, before it is read again or removed.
#pragma once

#include "dorvu/Types.h"

class CDocFormatter;
class CLogDoc;
class CPageInfo;
class DFReporter;

// The page and those that share its document headers and footers will be worked on again.
void MarkRelativePages(CDocFormatter& formatter, LS_OBJID pageId);
// As MarkRelativePages, for a page that is read again: the pages that share its headers and footers come back to that
// work also in a call that does none.
void MarkRelativePagesOfAReadPage(CDocFormatter& formatter, LS_OBJID pageId);
// From its document header and footer, which go if no other page shows them.
void DetachFromHdrFooters(const DFReporter& reporter, CDocFormatter& formatter, LS_OBJID pageId);

// The document headers and footers that no page shows any more, when the logical pages that they were stored for have
// gone, with what they hold on the virtual page.
void DropUnshownHdrFooters(const DFReporter& reporter, CDocFormatter& formatter);

enum class Withdrawal { DeletedObjects, AllObjects };

// Its paragraph attributes, styles and fonts, and in either case all its languages. They also leave the record.
void WithdrawUses(CLogDoc& document, CPageInfo& page, Withdrawal which);
