// The passes leave the new bands of a page with the formatter; the end of the run fits the page's areas into them.
#pragma once

#include "dorvu/Types.h"

class CDocFormatter;
class CPageInfo;
struct PagePositionRecord;

void RegisterAreaModification(CDocFormatter& formatter, LS_OBJID pageId, const PagePositionRecord& record);
void ApplyAreaModifications(CDocFormatter& formatter, CPageInfo& page);
