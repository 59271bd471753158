#pragma once

#include "DFormat/core/CPageInfo.h"

class CDocFormatter;

// Withdraws what the page contributed to the logical document and erases its record. Returns the position that
// followed.
PageInfoMap::iterator RemovePageData(CDocFormatter& formatter, PageInfoMap::iterator position);
void RemovePageData(CDocFormatter& formatter, LS_OBJID pageId);
