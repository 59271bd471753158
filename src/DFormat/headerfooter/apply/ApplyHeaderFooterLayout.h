#pragma once

#include <set>

#include "Util/DFTrace.h"

class CDocFormatter;
class CPageInfo;
struct HFListEntry;

inline constexpr DFFailureTexts kPutHeaderFooterFailures{
    "Dorvu Error - Unable to put a HeaderFooter to Dorvu error",
    "Internal Error - Unable to put a HeaderFooter to Dorvu error"};

// On each page of a running header or footer, moves its paragraphs into the page's header or footer group, puts back
// into the body what no longer belongs there, and marks the page number with a field. `numberedPages` gains the pages
// that got a field and are not new. A failure is reported, and leaves the remaining pages as they are.
void ApplyHeaderFooterLayout(CDocFormatter& formatter, const HFListEntry& entry, std::set<LS_OBJID>& numberedPages);

// Puts back into the body what the page's document header or footer group holds, as for a page that no running header
// or footer names any more. A page without such a group is left as it is. True when the page had the group.
bool ReturnDocHeaderFooterToBody(CDocFormatter& formatter, CPageInfo& page, bool isHeader);
