// Which group lists a paragraph, picture or table of a page. The page's record knows that of its paragraphs, and has
// the paragraphs of a table's cells under the group of the table.
#pragma once

#include "dorvu/Types.h"

class CPageInfo;

// From the record, or else from the page's articles; null when no group lists it. A failure of the store is thrown.
LS_OBJID FindListingGroup(const CPageInfo& page, LS_OBJID member);

// Tells the record that the member, with all the paragraphs inside it, has moved to the group: the paragraphs of a
// table's cells would otherwise name a group that the move may have deleted.
void RecordListingGroup(CPageInfo& page, LS_OBJID member, LS_OBJID group);
