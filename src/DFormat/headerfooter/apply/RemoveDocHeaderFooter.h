#pragma once

#include "dorvu/Types.h"

class CDocFormatter;

// Both detach the page, and delete an article that no page shows any more; false when the article stays. `physPageId`
// is the open physical page of the virtual page.
bool RemoveDocHeader(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID physPageId);
bool RemoveDocFooter(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID physPageId);
